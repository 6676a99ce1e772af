#pragma once

// The tables the class's marks keep in the journal file. Made by the class's
// outbox, and known here so that a journal taken up may hold them and
// nothing else the program did not make.

namespace journal {

inline const char* const kCreateMarks = R"(
CREATE TABLE IF NOT EXISTS class_outbox (
  server TEXT PRIMARY KEY,
  identity TEXT,
  answers_through INTEGER NOT NULL DEFAULT 0,
  through_run TEXT,
  through_seq INTEGER))";
inline const char* const kCreateTestMarks = R"(
CREATE TABLE IF NOT EXISTS class_outbox_tests (
  server TEXT NOT NULL,
  started_ms INTEGER NOT NULL,
  PRIMARY KEY (server, started_ms)))";
// Finished tests confirmed, by their number in the journal.
inline const char* const kCreateSentTests = R"(
CREATE TABLE IF NOT EXISTS class_outbox_sent_tests (
  server TEXT NOT NULL,
  test_id INTEGER NOT NULL,
  PRIMARY KEY (server, test_id)))";
// Which login sent how much, to which class.
inline const char* const kCreateLogins = R"(
CREATE TABLE IF NOT EXISTS class_outbox_logins (
  server TEXT NOT NULL,
  login TEXT NOT NULL,
  answers INTEGER NOT NULL DEFAULT 0,
  tests INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (server, login)))";
// Rows the server refused: kind 'answer' (row: the journal's row) or 'test' (its id).
inline const char* const kCreateAside = R"(
CREATE TABLE IF NOT EXISTS class_outbox_aside (
  server TEXT NOT NULL,
  kind TEXT NOT NULL,
  row INTEGER NOT NULL,
  PRIMARY KEY (server, kind, row)))";
// The learner's choice to send a class only what came after joining: the
// last answer then (with its run and seq, as the mark) and the last test.
inline const char* const kCreateFrom = R"(
CREATE TABLE IF NOT EXISTS class_outbox_from (
  server TEXT PRIMARY KEY,
  answers_after INTEGER NOT NULL,
  after_run TEXT,
  after_seq INTEGER,
  tests_after INTEGER NOT NULL,
  figures_after INTEGER NOT NULL DEFAULT 0))";
// The figures' checks confirmed, by the journal's row of the last one, with
// its (run, seq) as the answers' mark.
inline const char* const kCreateFigureMarks = R"(
CREATE TABLE IF NOT EXISTS class_outbox_figures (
  server TEXT PRIMARY KEY,
  through INTEGER NOT NULL,
  through_run TEXT,
  through_seq INTEGER))";
inline const char* const kOutboxSchema[] = {kCreateMarks,      kCreateTestMarks, kCreateSentTests,
                                            kCreateLogins,     kCreateAside,     kCreateFrom,
                                            kCreateFigureMarks};

} // namespace journal

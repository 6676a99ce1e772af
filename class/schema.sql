-- A class on a PostgreSQL server: the learners' answers and tests, the two
-- group roles that write and read them, and the row-level security that keeps
-- each learner to their own rows.
--
-- `kvorinta-class init` runs this file in one transaction, on an empty
-- database or on one of an older version: every statement may run again and
-- keeps what is there, so running it is also the upgrade. It runs as the
-- database's owner, who owns the tables and so is not held by the policies.
--
-- class_meta holds the version of this file that was applied last, and the
-- oldest version a program may speak and still write here: a version that
-- only adds what writers never touch (an index for the teacher's reports)
-- keeps `compatible` where it was, so older programs go on sending. Its
-- class_id tells this class from any other, even one made again under the
-- same name, so a learner's program knows when to send everything anew.

SET client_min_messages = warning;
SET kvorinta.schema_version = '2';
SET kvorinta.schema_compatible = '1';

CREATE TABLE IF NOT EXISTS class_meta (
  one_row boolean PRIMARY KEY DEFAULT true CHECK (one_row),
  version integer NOT NULL,
  compatible integer NOT NULL,
  class_id uuid NOT NULL DEFAULT gen_random_uuid()
);

-- Never downgrade: a newer schema stays as it is.
DO $$
BEGIN
  IF (SELECT version FROM class_meta) > current_setting('kvorinta.schema_version')::integer THEN
    RAISE EXCEPTION 'the class schema is newer (version %) than this one (version %)',
      (SELECT version FROM class_meta), current_setting('kvorinta.schema_version');
  END IF;
END
$$;

-- The group roles are the cluster's, shared by every class database in it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvorinta_learner') THEN
    CREATE ROLE kvorinta_learner NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvorinta_teacher') THEN
    CREATE ROLE kvorinta_teacher NOLOGIN;
  END IF;
END
$$;

-- One row per answer, as the learner's journal keeps it. `learner` is the
-- role that sent it and `received` the server's time of its arrival; (learner,
-- run, seq) names an answer, so sending it again changes nothing. A test's
-- answers carry the start of that test, which names it among the learner's
-- tests (the journal's own test numbers mean nothing outside one file).
CREATE TABLE IF NOT EXISTS answers (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  learner text NOT NULL DEFAULT current_user,
  received timestamptz NOT NULL DEFAULT now(),
  time_ms bigint NOT NULL,          -- UTC, milliseconds since 1970, by the learner's clock
  run text NOT NULL,                -- the run of the program that gave it
  seq integer NOT NULL,             -- its place among the run's answers
  mode text NOT NULL,               -- "free", or the command that set the question up
  question integer NOT NULL,        -- 1..175, 0 for a chart drawn at run time
  offered integer[] NOT NULL,       -- finding numbers in slot order
  right_slot integer NOT NULL,
  checked_slot integer,             -- NULL when nothing was checked
  finding integer NOT NULL,         -- the right finding's lowest line
  chosen integer,                   -- the chosen finding's, NULL when nothing was checked
  verdict boolean NOT NULL,
  seconds double precision NOT NULL,
  first boolean NOT NULL,           -- the first answer since the set-up
  after_explanation boolean NOT NULL,
  test_started_ms bigint,           -- tests.started_ms of its test, NULL outside one
  level text,                       -- a drawn chart's level, NULL for the numbered charts
  seed bigint,                      -- and its seed's 64 bits
  CONSTRAINT answers_once UNIQUE (learner, run, seq)
);

-- One row per finished test; (learner, started_ms) names it.
CREATE TABLE IF NOT EXISTS tests (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  learner text NOT NULL DEFAULT current_user,
  received timestamptz NOT NULL DEFAULT now(),
  started_ms bigint NOT NULL,
  ended_ms bigint NOT NULL,
  name text NOT NULL,
  questions integer NOT NULL,
  minutes integer NOT NULL,         -- the time limit, 0 for none
  right_answers integer NOT NULL,
  wrong_answers integer NOT NULL,
  interrupted boolean NOT NULL,
  CONSTRAINT tests_once UNIQUE (learner, started_ms)
);

-- Learners add rows and read them back; teachers read; nobody but the owner
-- changes or deletes a row. `received` is left out of what a learner may
-- write, so it is always the server's time.
REVOKE ALL ON class_meta, answers, tests FROM PUBLIC;
GRANT SELECT ON class_meta, answers, tests TO kvorinta_learner, kvorinta_teacher;
GRANT INSERT (learner, time_ms, run, seq, mode, question, offered, right_slot, checked_slot,
              finding, chosen, verdict, seconds, first, after_explanation, test_started_ms,
              level, seed)
  ON answers TO kvorinta_learner;
GRANT INSERT (learner, started_ms, ended_ms, name, questions, minutes, right_answers,
              wrong_answers, interrupted)
  ON tests TO kvorinta_learner;

-- Each learner sees and adds only rows in their own name; a teacher sees all.
-- No policy allows an update or a delete, so none can happen even where a
-- privilege were granted by mistake.
ALTER TABLE answers ENABLE ROW LEVEL SECURITY;
ALTER TABLE tests ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS learner_adds_own ON answers;
CREATE POLICY learner_adds_own ON answers FOR INSERT TO kvorinta_learner
  WITH CHECK (learner = current_user);
DROP POLICY IF EXISTS learner_reads_own ON answers;
CREATE POLICY learner_reads_own ON answers FOR SELECT TO kvorinta_learner
  USING (learner = current_user);
DROP POLICY IF EXISTS teacher_reads_all ON answers;
CREATE POLICY teacher_reads_all ON answers FOR SELECT TO kvorinta_teacher USING (true);

DROP POLICY IF EXISTS learner_adds_own ON tests;
CREATE POLICY learner_adds_own ON tests FOR INSERT TO kvorinta_learner
  WITH CHECK (learner = current_user);
DROP POLICY IF EXISTS learner_reads_own ON tests;
CREATE POLICY learner_reads_own ON tests FOR SELECT TO kvorinta_learner
  USING (learner = current_user);
DROP POLICY IF EXISTS teacher_reads_all ON tests;
CREATE POLICY teacher_reads_all ON tests FOR SELECT TO kvorinta_teacher USING (true);

-- Version 2: the teacher's reports.
--
-- Running totals of the answers by learner, kept by a trigger as the answers
-- arrive, so that a report groups a few thousand rows however many answers
-- the class holds: every answer by learner and by quarter of an hour (UTC;
-- every local day of every time zone starts on one, so days group whole
-- quarters), first answers by finding, wrong first choices by finding and
-- choice. Nobody writes them but the trigger, and only teachers read them.
CREATE TABLE IF NOT EXISTS learner_totals (
  learner text PRIMARY KEY,
  answers bigint NOT NULL,          -- every answer, repeats too
  asked bigint NOT NULL,            -- first answers
  correct bigint NOT NULL,          -- of them right
  seconds double precision NOT NULL, -- of the first answers
  last_ms bigint NOT NULL           -- the latest answer
);
CREATE TABLE IF NOT EXISTS finding_totals (
  learner text NOT NULL,
  finding integer NOT NULL,
  asked bigint NOT NULL,            -- first answers
  correct bigint NOT NULL,
  seconds double precision NOT NULL,
  last_ms bigint NOT NULL,          -- the latest first answer
  PRIMARY KEY (learner, finding)
);
CREATE TABLE IF NOT EXISTS confusion_totals (
  learner text NOT NULL,
  finding integer NOT NULL,         -- the right one
  chosen integer NOT NULL,          -- chosen instead, on a first answer
  count bigint NOT NULL,
  PRIMARY KEY (learner, finding, chosen)
);
CREATE TABLE IF NOT EXISTS quarter_totals (
  learner text NOT NULL,
  quarter bigint NOT NULL,          -- floor(time_ms / 900000)
  answers bigint NOT NULL,
  asked bigint NOT NULL,
  correct bigint NOT NULL,
  seconds double precision NOT NULL,
  last_ms bigint NOT NULL,
  PRIMARY KEY (learner, quarter)
);
-- the class's recent days, across learners
CREATE INDEX IF NOT EXISTS quarter_totals_by_quarter ON quarter_totals (quarter);
-- a test's answers, for its table
CREATE INDEX IF NOT EXISTS answers_of_test ON answers (learner, test_started_ms)
  WHERE test_started_ms IS NOT NULL;
-- tests in the order they began
CREATE INDEX IF NOT EXISTS tests_by_start ON tests (started_ms);

REVOKE ALL ON learner_totals, finding_totals, confusion_totals, quarter_totals FROM PUBLIC;
GRANT SELECT ON learner_totals, finding_totals, confusion_totals, quarter_totals TO kvorinta_teacher;

-- Adds the rows one INSERT statement added (those ON CONFLICT skipped are
-- not among them) to the totals, a key once per statement and in key order,
-- so two statements of one learner never wait on each other crosswise. It
-- runs as the tables' owner: a learner adds to the totals without being
-- able to touch them otherwise.
CREATE OR REPLACE FUNCTION class_add_to_totals() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  INSERT INTO learner_totals AS t (learner, answers, asked, correct, seconds, last_ms)
    SELECT learner, count(*), count(*) FILTER (WHERE first), count(*) FILTER (WHERE first AND verdict),
      coalesce(sum(seconds) FILTER (WHERE first), 0), max(time_ms)
    FROM added GROUP BY learner ORDER BY learner
    ON CONFLICT (learner) DO UPDATE SET answers = t.answers + EXCLUDED.answers,
      asked = t.asked + EXCLUDED.asked, correct = t.correct + EXCLUDED.correct,
      seconds = t.seconds + EXCLUDED.seconds, last_ms = greatest(t.last_ms, EXCLUDED.last_ms);
  INSERT INTO finding_totals AS t (learner, finding, asked, correct, seconds, last_ms)
    SELECT learner, finding, count(*), count(*) FILTER (WHERE verdict), sum(seconds), max(time_ms)
    FROM added WHERE first GROUP BY learner, finding ORDER BY learner, finding
    ON CONFLICT (learner, finding) DO UPDATE SET asked = t.asked + EXCLUDED.asked,
      correct = t.correct + EXCLUDED.correct, seconds = t.seconds + EXCLUDED.seconds,
      last_ms = greatest(t.last_ms, EXCLUDED.last_ms);
  INSERT INTO confusion_totals AS t (learner, finding, chosen, count)
    SELECT learner, finding, chosen, count(*) FROM added
    WHERE first AND NOT verdict AND chosen IS NOT NULL
    GROUP BY learner, finding, chosen ORDER BY learner, finding, chosen
    ON CONFLICT (learner, finding, chosen) DO UPDATE SET count = t.count + EXCLUDED.count;
  INSERT INTO quarter_totals AS t (learner, quarter, answers, asked, correct, seconds, last_ms)
    SELECT learner, floor(time_ms / 900000.0)::bigint AS q, count(*), count(*) FILTER (WHERE first),
      count(*) FILTER (WHERE first AND verdict), coalesce(sum(seconds) FILTER (WHERE first), 0),
      max(time_ms)
    FROM added GROUP BY learner, q ORDER BY learner, q
    ON CONFLICT (learner, quarter) DO UPDATE SET answers = t.answers + EXCLUDED.answers,
      asked = t.asked + EXCLUDED.asked, correct = t.correct + EXCLUDED.correct,
      seconds = t.seconds + EXCLUDED.seconds, last_ms = greatest(t.last_ms, EXCLUDED.last_ms);
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION class_add_to_totals() FROM PUBLIC;
-- The tables named as they were made here, never a learner's temporary ones.
DO $$
BEGIN
  EXECUTE format('ALTER FUNCTION class_add_to_totals() SET search_path = %I, pg_temp',
                 current_schema());
END
$$;
DROP TRIGGER IF EXISTS answers_to_totals ON answers;
CREATE TRIGGER answers_to_totals AFTER INSERT ON answers REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION class_add_to_totals();

-- Made from the answers when a class of version 1 is upgraded, and made again
-- whenever they no longer add up to the answers (rows the owner deleted by
-- hand): arriving answers wait meanwhile.
DO $$
BEGIN
  LOCK TABLE answers IN SHARE MODE;
  IF (SELECT coalesce(sum(answers), 0) FROM learner_totals) <> (SELECT count(*) FROM answers) THEN
    TRUNCATE learner_totals, finding_totals, confusion_totals, quarter_totals;
    INSERT INTO learner_totals (learner, answers, asked, correct, seconds, last_ms)
      SELECT learner, count(*), count(*) FILTER (WHERE first),
        count(*) FILTER (WHERE first AND verdict), coalesce(sum(seconds) FILTER (WHERE first), 0),
        max(time_ms)
      FROM answers GROUP BY learner;
    INSERT INTO finding_totals (learner, finding, asked, correct, seconds, last_ms)
      SELECT learner, finding, count(*), count(*) FILTER (WHERE verdict), sum(seconds),
        max(time_ms)
      FROM answers WHERE first GROUP BY learner, finding;
    INSERT INTO confusion_totals (learner, finding, chosen, count)
      SELECT learner, finding, chosen, count(*) FROM answers
      WHERE first AND NOT verdict AND chosen IS NOT NULL GROUP BY learner, finding, chosen;
    INSERT INTO quarter_totals (learner, quarter, answers, asked, correct, seconds, last_ms)
      SELECT learner, floor(time_ms / 900000.0)::bigint AS q, count(*),
        count(*) FILTER (WHERE first), count(*) FILTER (WHERE first AND verdict),
        coalesce(sum(seconds) FILTER (WHERE first), 0), max(time_ms)
      FROM answers GROUP BY learner, q;
  END IF;
END
$$;

INSERT INTO class_meta (version, compatible)
  VALUES (current_setting('kvorinta.schema_version')::integer,
          current_setting('kvorinta.schema_compatible')::integer)
  ON CONFLICT (one_row) DO UPDATE SET version = EXCLUDED.version,
                                      compatible = EXCLUDED.compatible;

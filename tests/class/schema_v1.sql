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
SET kvorinta.schema_version = '1';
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

INSERT INTO class_meta (version, compatible)
  VALUES (current_setting('kvorinta.schema_version')::integer,
          current_setting('kvorinta.schema_compatible')::integer)
  ON CONFLICT (one_row) DO UPDATE SET version = EXCLUDED.version,
                                      compatible = EXCLUDED.compatible;

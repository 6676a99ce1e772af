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
SET kvorinta.schema_version = '6';
SET kvorinta.schema_compatible = '3';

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
  learner text NOT NULL DEFAULT session_user,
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
  learner text NOT NULL DEFAULT session_user,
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
-- privilege were granted by mistake. A row is the learner's who logged in
-- (session_user), never a role they may take on (version 3): SET ROLE
-- kvorinta_learner would otherwise write rows in the group's name that every
-- learner reads back. Rows are added only while still in one's own role.
ALTER TABLE answers ENABLE ROW LEVEL SECURITY;
ALTER TABLE tests ENABLE ROW LEVEL SECURITY;
ALTER TABLE answers ALTER COLUMN learner SET DEFAULT session_user;
ALTER TABLE tests ALTER COLUMN learner SET DEFAULT session_user;

DROP POLICY IF EXISTS learner_adds_own ON answers;
CREATE POLICY learner_adds_own ON answers FOR INSERT TO kvorinta_learner
  WITH CHECK (learner = session_user AND current_user = session_user);
DROP POLICY IF EXISTS learner_reads_own ON answers;
CREATE POLICY learner_reads_own ON answers FOR SELECT TO kvorinta_learner
  USING (learner = session_user);
DROP POLICY IF EXISTS teacher_reads_all ON answers;
CREATE POLICY teacher_reads_all ON answers FOR SELECT TO kvorinta_teacher USING (true);

DROP POLICY IF EXISTS learner_adds_own ON tests;
CREATE POLICY learner_adds_own ON tests FOR INSERT TO kvorinta_learner
  WITH CHECK (learner = session_user AND current_user = session_user);
DROP POLICY IF EXISTS learner_reads_own ON tests;
CREATE POLICY learner_reads_own ON tests FOR SELECT TO kvorinta_learner
  USING (learner = session_user);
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

-- What an answer's seconds add to the totals: 0 for a value no answer can
-- take (a row from before the checks, version 6), so that one such row never
-- makes a learner's time NaN.
CREATE OR REPLACE FUNCTION class_seconds(s double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN s >= 0 AND s <= 300 THEN s ELSE 0 END $$;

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
      coalesce(sum(class_seconds(seconds)) FILTER (WHERE first), 0), max(time_ms)
    FROM added GROUP BY learner ORDER BY learner
    ON CONFLICT (learner) DO UPDATE SET answers = t.answers + EXCLUDED.answers,
      asked = t.asked + EXCLUDED.asked, correct = t.correct + EXCLUDED.correct,
      seconds = t.seconds + EXCLUDED.seconds, last_ms = greatest(t.last_ms, EXCLUDED.last_ms);
  INSERT INTO finding_totals AS t (learner, finding, asked, correct, seconds, last_ms)
    SELECT learner, finding, count(*), count(*) FILTER (WHERE verdict), sum(class_seconds(seconds)), max(time_ms)
    FROM added WHERE first GROUP BY learner, finding ORDER BY learner, finding
    ON CONFLICT (learner, finding) DO UPDATE SET asked = t.asked + EXCLUDED.asked,
      correct = t.correct + EXCLUDED.correct, seconds = t.seconds + EXCLUDED.seconds,
      last_ms = greatest(t.last_ms, EXCLUDED.last_ms);
  INSERT INTO confusion_totals AS t (learner, finding, chosen, count)
    SELECT learner, finding, chosen, count(*) FROM added
    WHERE first AND NOT verdict AND chosen IS NOT NULL AND chosen <> finding
    GROUP BY learner, finding, chosen ORDER BY learner, finding, chosen
    ON CONFLICT (learner, finding, chosen) DO UPDATE SET count = t.count + EXCLUDED.count;
  INSERT INTO quarter_totals AS t (learner, quarter, answers, asked, correct, seconds, last_ms)
    SELECT learner, floor(time_ms / 900000.0)::bigint AS q, count(*), count(*) FILTER (WHERE first),
      count(*) FILTER (WHERE first AND verdict), coalesce(sum(class_seconds(seconds)) FILTER (WHERE first), 0),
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
  IF (SELECT coalesce(sum(answers), 0) FROM learner_totals) <> (SELECT count(*) FROM answers)
     -- or an older program's totals added what no answer can take (version 6)
     OR EXISTS (SELECT 1 FROM learner_totals WHERE NOT (seconds >= 0 AND seconds < 'Infinity'))
     OR EXISTS (SELECT 1 FROM finding_totals WHERE NOT (seconds >= 0 AND seconds < 'Infinity'))
     OR EXISTS (SELECT 1 FROM quarter_totals WHERE NOT (seconds >= 0 AND seconds < 'Infinity'))
     OR EXISTS (SELECT 1 FROM confusion_totals WHERE chosen = finding) THEN
    TRUNCATE learner_totals, finding_totals, confusion_totals, quarter_totals;
    INSERT INTO learner_totals (learner, answers, asked, correct, seconds, last_ms)
      SELECT learner, count(*), count(*) FILTER (WHERE first),
        count(*) FILTER (WHERE first AND verdict), coalesce(sum(class_seconds(seconds)) FILTER (WHERE first), 0),
        max(time_ms)
      FROM answers GROUP BY learner;
    INSERT INTO finding_totals (learner, finding, asked, correct, seconds, last_ms)
      SELECT learner, finding, count(*), count(*) FILTER (WHERE verdict), sum(class_seconds(seconds)),
        max(time_ms)
      FROM answers WHERE first GROUP BY learner, finding;
    INSERT INTO confusion_totals (learner, finding, chosen, count)
      SELECT learner, finding, chosen, count(*) FROM answers
      WHERE first AND NOT verdict AND chosen IS NOT NULL AND chosen <> finding
      GROUP BY learner, finding, chosen;
    INSERT INTO quarter_totals (learner, quarter, answers, asked, correct, seconds, last_ms)
      SELECT learner, floor(time_ms / 900000.0)::bigint AS q, count(*),
        count(*) FILTER (WHERE first), count(*) FILTER (WHERE first AND verdict),
        coalesce(sum(class_seconds(seconds)) FILTER (WHERE first), 0), max(time_ms)
      FROM answers GROUP BY learner, q;
  END IF;
END
$$;

-- Version 3: a class that trusts no learner's row.
--
-- Rows are checked against the content's ranges, so that no program reading
-- them can be led past the end of a table: the findings are the lines of the
-- findings text (0..@KVORINTA_FINDING_COUNT@ - 1), the questions 1..@KVORINTA_QUESTION_COUNT@
-- (0 for a drawn chart), an answer offers 2 to 10 options (the window's
-- range) and its slots lie among them. NOT VALID: rows already here stay
-- unchecked, so an upgrade never fails on them nor reads them all; the
-- programs check every row they read anyway.
ALTER TABLE answers DROP CONSTRAINT IF EXISTS answers_in_range;
ALTER TABLE answers ADD CONSTRAINT answers_in_range CHECK (
  length(learner) <= 63 AND length(run) BETWEEN 1 AND 64 AND seq >= 0
  AND mode IN ('free', 'mistakes', 'review', 'test', 'new', 'drill')
  AND question BETWEEN 0 AND @KVORINTA_QUESTION_COUNT@
  AND cardinality(offered) BETWEEN 2 AND 10 AND array_ndims(offered) = 1
  AND 0 <= ALL (offered) AND @KVORINTA_FINDING_COUNT@ > ALL (offered)
  AND array_position(offered, NULL) IS NULL
  AND right_slot BETWEEN 1 AND cardinality(offered)
  AND (checked_slot IS NULL OR checked_slot BETWEEN 1 AND cardinality(offered))
  AND finding BETWEEN 0 AND @KVORINTA_FINDING_COUNT@ - 1
  AND (chosen IS NULL OR chosen BETWEEN 0 AND @KVORINTA_FINDING_COUNT@ - 1)
  AND seconds >= 0 AND seconds <= 300 -- 'NaN' is greater than any number
  AND (level IS NULL OR level IN ('easy', 'normal', 'hard'))
  AND (level IS NULL) = (seed IS NULL)
) NOT VALID;
ALTER TABLE tests DROP CONSTRAINT IF EXISTS tests_in_range;
ALTER TABLE tests ADD CONSTRAINT tests_in_range CHECK (
  length(learner) <= 63 AND length(name) <= @KVORINTA_TEST_NAME_LIMIT@
  AND questions BETWEEN 1 AND @KVORINTA_QUESTION_COUNT@ AND minutes >= 0
  AND right_answers >= 0 AND wrong_answers >= 0
  AND right_answers + wrong_answers <= questions AND ended_ms >= started_ms
) NOT VALID;

-- A test is named by its learner, the run of the program that gave it and
-- its number there, as an answer is: two tests begun in the same
-- millisecond are two tests. Its answers name it by that number (their run
-- is its run). The tests of older programs keep only their start.
ALTER TABLE tests ADD COLUMN IF NOT EXISTS run text;
ALTER TABLE tests ADD COLUMN IF NOT EXISTS seq integer;
ALTER TABLE answers ADD COLUMN IF NOT EXISTS test_seq integer;
ALTER TABLE tests DROP CONSTRAINT IF EXISTS tests_once;
ALTER TABLE tests DROP CONSTRAINT IF EXISTS tests_named;
ALTER TABLE tests ADD CONSTRAINT tests_named CHECK (
  (run IS NULL) = (seq IS NULL) AND length(run) BETWEEN 1 AND 64 AND seq >= 0) NOT VALID;
CREATE UNIQUE INDEX IF NOT EXISTS tests_once_v3 ON tests (learner, run, seq);
CREATE INDEX IF NOT EXISTS answers_of_test_v3 ON answers (learner, run, test_seq)
  WHERE test_seq IS NOT NULL;
GRANT INSERT (run, seq) ON tests TO kvorinta_learner;
GRANT INSERT (test_seq) ON answers TO kvorinta_learner;

-- A learner's rows a day (by the server's clock, UTC) are bounded, so that
-- one learner cannot bury the class; honest use, a few hundred answers a
-- day, never meets the limits. The owner changes them with
--   UPDATE class_meta SET answers_per_day = 40000, tests_per_day = 400;
-- and init keeps them.
ALTER TABLE class_meta ADD COLUMN IF NOT EXISTS answers_per_day integer NOT NULL DEFAULT 20000;
ALTER TABLE class_meta ADD COLUMN IF NOT EXISTS tests_per_day integer NOT NULL DEFAULT 200;
CREATE TABLE IF NOT EXISTS day_counts (
  learner text NOT NULL,
  day date NOT NULL,                -- UTC
  answers bigint NOT NULL,
  tests bigint NOT NULL,
  PRIMARY KEY (learner, day)
);
REVOKE ALL ON day_counts FROM PUBLIC;
GRANT SELECT ON day_counts TO kvorinta_teacher;

-- Counts the rows one INSERT statement added in the learner's own name (the
-- owner's rows are not counted) and refuses the statement, whole, past the
-- day's limit: SQLSTATE KV001.
CREATE OR REPLACE FUNCTION class_count_day() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  n bigint;
  total bigint;
  most integer;
  what text;
BEGIN
  SELECT count(*) INTO n FROM added WHERE learner = session_user;
  IF n = 0 THEN
    RETURN NULL;
  END IF;
  IF TG_TABLE_NAME IN ('answers', 'figures') THEN
    what := 'answers';
    SELECT answers_per_day INTO most FROM class_meta;
    INSERT INTO day_counts AS d (learner, day, answers, tests)
      VALUES (session_user, (now() AT TIME ZONE 'UTC')::date, n, 0)
      ON CONFLICT (learner, day) DO UPDATE SET answers = d.answers + EXCLUDED.answers
      RETURNING d.answers INTO total;
  ELSE
    what := 'tests';
    SELECT tests_per_day INTO most FROM class_meta;
    INSERT INTO day_counts AS d (learner, day, answers, tests)
      VALUES (session_user, (now() AT TIME ZONE 'UTC')::date, 0, n)
      ON CONFLICT (learner, day) DO UPDATE SET tests = d.tests + EXCLUDED.tests
      RETURNING d.tests INTO total;
  END IF;
  IF total > most THEN
    RAISE EXCEPTION USING ERRCODE = 'KV001',
      MESSAGE = format('%s has sent more than %s %s today (UTC); the rest waits for tomorrow',
                       session_user, most, what),
      HINT = format('the class owner may raise class_meta.%s_per_day', what);
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION class_count_day() FROM PUBLIC;
DO $$
BEGIN
  EXECUTE format('ALTER FUNCTION class_count_day() SET search_path = %I, pg_temp',
                 current_schema());
END
$$;
DROP TRIGGER IF EXISTS answers_per_day ON answers;
CREATE TRIGGER answers_per_day AFTER INSERT ON answers REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION class_count_day();
DROP TRIGGER IF EXISTS tests_per_day ON tests;
CREATE TRIGGER tests_per_day AFTER INSERT ON tests REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION class_count_day();

-- Each learner's login holds at most a few connections at once (the
-- program needs one or two: the window and quiz-play may share a journal),
-- so one learner cannot take the server's. kvorinta-class add-learner sets
-- it for a new login; here for those made before.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT m.rolname FROM pg_roles m JOIN pg_auth_members a ON a.member = m.oid
           JOIN pg_roles g ON g.oid = a.roleid
           WHERE g.rolname = 'kvorinta_learner' AND m.rolconnlimit = -1 LOOP
    EXECUTE format('ALTER ROLE %I CONNECTION LIMIT @KVORINTA_LEARNER_CONNECTIONS@', r.rolname);
  END LOOP;
END
$$;

-- Version 4: the hint steps of each answer, so that the teacher grades a
-- right answer after a hint as the learner's own memory does, and the
-- figures under the chart each learner worked out. Programs of version 3
-- still send here (without them): `compatible` stays.
ALTER TABLE answers ADD COLUMN IF NOT EXISTS hints integer; -- NULL: sent by an older program
ALTER TABLE answers DROP CONSTRAINT IF EXISTS answers_hints_in_range;
ALTER TABLE answers ADD CONSTRAINT answers_hints_in_range CHECK (hints BETWEEN 0 AND 2) NOT VALID;
GRANT INSERT (hints) ON answers TO kvorinta_learner;

-- One row per check of a figure under the chart; (learner, run, seq) names
-- it, in the run's one sequence shared with its answers.
CREATE TABLE IF NOT EXISTS figures (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  learner text NOT NULL DEFAULT session_user,
  received timestamptz NOT NULL DEFAULT now(),
  time_ms bigint NOT NULL,
  run text NOT NULL,
  seq integer NOT NULL,
  mode text NOT NULL,
  question integer NOT NULL,        -- 1..175, 0 for a chart drawn at run time
  finding integer NOT NULL,         -- the chart's finding
  level text,
  seed bigint,
  field text NOT NULL,              -- which caption field
  typed double precision NOT NULL,
  value double precision NOT NULL,  -- the true value
  verdict boolean NOT NULL,
  attempt integer NOT NULL,         -- 1 for the field's first check on that chart
  CONSTRAINT figures_once UNIQUE (learner, run, seq),
  -- 'NaN' is greater than any number, 'Infinity' included
  CONSTRAINT figures_in_range CHECK (
    length(learner) <= 63 AND length(run) BETWEEN 1 AND 64 AND seq >= 0
    AND mode IN ('free', 'mistakes', 'review', 'test', 'new', 'drill')
    AND question BETWEEN 0 AND @KVORINTA_QUESTION_COUNT@
    AND finding BETWEEN 0 AND @KVORINTA_FINDING_COUNT@ - 1
    AND (level IS NULL OR level IN ('easy', 'normal', 'hard'))
    AND (level IS NULL) = (seed IS NULL)
    AND field IN ('mean', 'yin', 'yang', 'left', 'right', 'left_right', 'upper_lower')
    AND typed > '-Infinity' AND typed < 'Infinity' AND value > '-Infinity' AND value < 'Infinity'
    AND attempt BETWEEN 1 AND 1000000)
);
-- a learner's first checks, for their "Показатели"
CREATE INDEX IF NOT EXISTS figures_of_learner ON figures (learner) WHERE attempt = 1;
REVOKE ALL ON figures FROM PUBLIC;
GRANT SELECT ON figures TO kvorinta_learner, kvorinta_teacher;
GRANT INSERT (learner, time_ms, run, seq, mode, question, finding, level, seed, field, typed,
              value, verdict, attempt)
  ON figures TO kvorinta_learner;
ALTER TABLE figures ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS learner_adds_own ON figures;
CREATE POLICY learner_adds_own ON figures FOR INSERT TO kvorinta_learner
  WITH CHECK (learner = session_user AND current_user = session_user);
DROP POLICY IF EXISTS learner_reads_own ON figures;
CREATE POLICY learner_reads_own ON figures FOR SELECT TO kvorinta_learner
  USING (learner = session_user);
DROP POLICY IF EXISTS teacher_reads_all ON figures;
CREATE POLICY teacher_reads_all ON figures FOR SELECT TO kvorinta_teacher USING (true);
-- a figure's check counts as an answer towards the day's limit
DROP TRIGGER IF EXISTS figures_per_day ON figures;
CREATE TRIGGER figures_per_day AFTER INSERT ON figures REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION class_count_day();

-- Version 5: each learner's first answers in time order with the columns the
-- teacher's "Освоено" replays, so that the summary reads them from the index
-- alone (the table's pages once vacuumed) and sorts nothing. Writers never
-- touch it: `compatible` stays.
CREATE INDEX IF NOT EXISTS answers_first_by_learner ON answers (learner, time_ms, id)
  INCLUDE (finding, chosen, verdict, seconds, after_explanation, hints, level) WHERE first;

-- Version 6: rows that agree with themselves, and a flood that costs little.
--
-- An answer's slots are numbered from 1 (the offered lines indexed from 1),
-- its finding and choice are the lowest lines of the lines in its right and
-- checked slots (the finding's identity), a choice is known exactly when a
-- slot was checked, and it is right exactly when the right slot was checked:
-- no option shares the right one's text, so a wrong choice is never the
-- finding itself. NOT VALID, as the rest: the programs drop an older row
-- that does not agree where they read it.
ALTER TABLE answers DROP CONSTRAINT IF EXISTS answers_consistent;
ALTER TABLE answers ADD CONSTRAINT answers_consistent CHECK (
  array_lower(offered, 1) = 1
  AND finding = ('@KVORINTA_FINDING_LOWEST_LINES@'::integer[])[offered[right_slot] + 1]
  AND (checked_slot IS NULL) = (chosen IS NULL)
  AND (chosen IS NULL
       OR chosen = ('@KVORINTA_FINDING_LOWEST_LINES@'::integer[])[offered[checked_slot] + 1])
  AND verdict = coalesce(checked_slot = right_slot, false)
  AND verdict = coalesce(chosen = finding, false)
) NOT VALID;
-- A test's name holds no control or format character (line breaks, escapes,
-- the bidirectional marks), as the programs clean it where it is typed, and
-- a test is named by its run and number: only the tests of programs older
-- than version 3 came without, and those no longer send here.
ALTER TABLE tests DROP CONSTRAINT IF EXISTS tests_clean;
ALTER TABLE tests ADD CONSTRAINT tests_clean CHECK (
  name !~ '[\u0001-\u001f\u007f-\u009f\u00ad\u061c\u180e\u200b-\u200f\u2028-\u202e\u2060-\u206f\ufeff\ufff9-\ufffb]'
  AND run IS NOT NULL AND seq IS NOT NULL
) NOT VALID;

-- The day's limit is met at the first row past it, before any more is
-- written: a refused flood leaves at most the day's allowance of dead rows.
-- Each statement of a learner sets out, before its first row, the highest
-- id its rows may take before they are counted: the table's ids come from
-- one sequence, so a statement's rows take ids at least one apart, and
-- past that id the rows it really added (those ON CONFLICT skipped are not)
-- are counted by id, and the statement stops where they reach the
-- allowance. The marks are sequences of the session's own, made by the
-- tables' owner: the learner can neither set nor read them, nor forge them
-- from within the statement, and setting them writes no row. The count
-- after the statement (class_count_day) stays the one that adds up.
CREATE OR REPLACE FUNCTION class_day_mark(tab text, what text) RETURNS regclass
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  name text := format('kvorinta_%s_%s', tab, what);
  mark regclass := to_regclass('pg_temp.' || name);
BEGIN
  IF mark IS NULL THEN
    EXECUTE format('CREATE TEMPORARY SEQUENCE pg_temp.%I MINVALUE %s', name, -(2^62)::bigint);
    mark := to_regclass('pg_temp.' || name);
  ELSIF (SELECT relowner FROM pg_class WHERE oid = mark) <> (SELECT oid FROM pg_roles WHERE rolname = current_user) THEN
    RAISE EXCEPTION 'pg_temp.% is not the class''s own', name;
  END IF;
  RETURN mark;
END
$$;
CREATE OR REPLACE FUNCTION class_day_begin() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  used bigint;
  most integer;
  first_id bigint;
BEGIN
  IF TG_TABLE_NAME IN ('answers', 'figures') THEN
    SELECT answers_per_day INTO most FROM class_meta;
    SELECT answers INTO used FROM day_counts
      WHERE learner = session_user AND day = (now() AT TIME ZONE 'UTC')::date;
  ELSE
    SELECT tests_per_day INTO most FROM class_meta;
    SELECT tests INTO used FROM day_counts
      WHERE learner = session_user AND day = (now() AT TIME ZONE 'UTC')::date;
  END IF;
  first_id := coalesce(pg_sequence_last_value(CAST(pg_get_serial_sequence(
    quote_ident(TG_TABLE_SCHEMA) || '.' || quote_ident(TG_TABLE_NAME), 'id') AS regclass)), 0);
  -- left: the rows the statement may still add past the mark; the mark: the
  -- last id it takes before they are counted again
  PERFORM setval(class_day_mark(TG_TABLE_NAME, 'left'), greatest(most - coalesce(used, 0), 0));
  PERFORM setval(class_day_mark(TG_TABLE_NAME, 'mark'), first_id + greatest(most - coalesce(used, 0), 0));
  RETURN NULL;
END
$$;
CREATE OR REPLACE FUNCTION class_day_row() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  mark bigint;
  left_ bigint;
  added bigint;
  again boolean := false;
BEGIN
  IF NEW.learner <> session_user THEN
    RETURN NEW;
  END IF;
  mark := currval(format('pg_temp.kvorinta_%s_mark', TG_TABLE_NAME)::regclass);
  IF NEW.id <= mark THEN
    RETURN NEW;
  END IF;
  left_ := currval(format('pg_temp.kvorinta_%s_left', TG_TABLE_NAME)::regclass);
  -- the rows this statement added since the ids were last counted (rows it
  -- added before are visible here; those of others only make the count safer)
  EXECUTE format('SELECT count(*) FROM %I.%I WHERE id > $1 AND id < $2 AND learner = session_user',
                 TG_TABLE_SCHEMA, TG_TABLE_NAME)
    INTO added USING mark - left_, NEW.id;
  left_ := left_ - added;
  -- a row sent again is skipped, never refused
  IF left_ < 1 THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE learner = session_user AND run = $1 '
                   'AND seq = $2)', TG_TABLE_SCHEMA, TG_TABLE_NAME)
      INTO again USING NEW.run, NEW.seq;
  END IF;
  IF left_ < 1 AND NOT again THEN
    RAISE EXCEPTION USING ERRCODE = 'KV001',
      MESSAGE = format('%s has sent more than %s %s today (UTC); the rest waits for tomorrow',
                       session_user,
                       (SELECT CASE WHEN TG_TABLE_NAME = 'tests' THEN tests_per_day
                               ELSE answers_per_day END FROM class_meta),
                       CASE WHEN TG_TABLE_NAME = 'tests' THEN 'tests' ELSE 'answers' END),
      HINT = format('the class owner may raise class_meta.%s_per_day',
                    CASE WHEN TG_TABLE_NAME = 'tests' THEN 'tests' ELSE 'answers' END);
  END IF;
  left_ := greatest(left_, 0);
  PERFORM setval(format('pg_temp.kvorinta_%s_left', TG_TABLE_NAME)::regclass, left_);
  PERFORM setval(format('pg_temp.kvorinta_%s_mark', TG_TABLE_NAME)::regclass, NEW.id - 1 + left_);
  RETURN NEW;
END
$$;
-- Every name the functions use qualified or resolved in the class's schema
-- first, never in a learner's temporary one; the row's check, run for every
-- row, names only what it qualifies itself (a SET here would cost each row).
REVOKE ALL ON FUNCTION class_day_mark(text, text), class_day_begin(), class_day_row() FROM PUBLIC;
DO $$
BEGIN
  EXECUTE format('ALTER FUNCTION class_day_mark(text, text) SET search_path = %I, pg_temp',
                 current_schema());
  EXECUTE format('ALTER FUNCTION class_day_begin() SET search_path = %I, pg_temp',
                 current_schema());
END
$$;
DROP TRIGGER IF EXISTS answers_day_begin ON answers;
CREATE TRIGGER answers_day_begin BEFORE INSERT ON answers
  FOR EACH STATEMENT EXECUTE FUNCTION class_day_begin();
DROP TRIGGER IF EXISTS answers_day_row ON answers;
CREATE TRIGGER answers_day_row BEFORE INSERT ON answers
  FOR EACH ROW EXECUTE FUNCTION class_day_row();
DROP TRIGGER IF EXISTS tests_day_begin ON tests;
CREATE TRIGGER tests_day_begin BEFORE INSERT ON tests
  FOR EACH STATEMENT EXECUTE FUNCTION class_day_begin();
DROP TRIGGER IF EXISTS tests_day_row ON tests;
CREATE TRIGGER tests_day_row BEFORE INSERT ON tests
  FOR EACH ROW EXECUTE FUNCTION class_day_row();
DROP TRIGGER IF EXISTS figures_day_begin ON figures;
CREATE TRIGGER figures_day_begin BEFORE INSERT ON figures
  FOR EACH STATEMENT EXECUTE FUNCTION class_day_begin();
DROP TRIGGER IF EXISTS figures_day_row ON figures;
CREATE TRIGGER figures_day_row BEFORE INSERT ON figures
  FOR EACH ROW EXECUTE FUNCTION class_day_row();

INSERT INTO class_meta (version, compatible)
  VALUES (current_setting('kvorinta.schema_version')::integer,
          current_setting('kvorinta.schema_compatible')::integer)
  ON CONFLICT (one_row) DO UPDATE SET version = EXCLUDED.version,
                                      compatible = EXCLUDED.compatible;

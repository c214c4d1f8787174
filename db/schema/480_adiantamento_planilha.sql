-- The salary-advance launch sheet: pay items launched for an employee on a date of the month, with a
-- reference and/or a value, merged into the advance of that month. Typed on the host's screens or
-- brought by the time-clock and spreadsheet imports.
CREATE TABLE QRHF_EMP_TPLANLANC_ADSAL (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODVER INTEGER NOT NULL,
    BDDATALANC DATE NOT NULL,
    BDCOMPLANC INTEGER,
    BDREFLANC NUMERIC(18,4) DEFAULT 0,
    BDVALLANC NUMERIC(18,4) DEFAULT 0,
    BDREFCONGLANC VARCHAR(5) DEFAULT 'FALSE',
    BDVALCONGLANC VARCHAR(5) DEFAULT 'FALSE',
    BDORIGEMLANC INTEGER DEFAULT 0,
    BDCODTIPO INTEGER,
    BDZERAR VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_QRHF_EMP_TPLANLANC_ADSAL PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODVER, BDDATALANC)
);

-- The launch spreadsheets: the pay-item plans the exporter lays out as columns, the register of each
-- exported spreadsheet (the import finds its export by company, month and layout code before reading
-- it), the inactive flag of a pay item and the closing day of the company's month.

-- A plan of pay items laid out as the columns of a launch spreadsheet, in BDORDEM order.
CREATE TABLE QRH_BASE_TPLANOLPLALANC (
    BDCODPLPL INTEGER NOT NULL,
    BDDESCPLPL VARCHAR(100),
    CONSTRAINT PK_QRH_BASE_TPLANOLPLALANC PRIMARY KEY (BDCODPLPL)
);
CREATE TABLE QRH_BASE_TPLANOLPLALANC_ITEM (
    BDCODPLPL INTEGER NOT NULL,
    BDORDEM INTEGER NOT NULL,
    BDCODVER INTEGER NOT NULL,
    CONSTRAINT PK_QRH_BASE_TPLANOLPLALANC_ITEM PRIMARY KEY (BDCODPLPL, BDORDEM),
    CONSTRAINT FK_QRH_BASE_TPLANOLPLALANC_ITEM FOREIGN KEY (BDCODPLPL) REFERENCES QRH_BASE_TPLANOLPLALANC (BDCODPLPL)
        ON DELETE CASCADE
);

-- The exported spreadsheets: BDCODLAYOUT is the code written in the spreadsheet's first line,
-- BDQTDCOLADIC the extra columns laid out before the pay items, BDTIPO 1 launches, 2 health plans.
CREATE SEQUENCE GEN_QRHF_EMP_TEXPPLANLANC;
CREATE TABLE QRHF_EMP_TEXPPLANLANC (
    BDCODLAYOUT INTEGER NOT NULL,
    BDTIPO INTEGER DEFAULT 1 NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDREFERENCIA INTEGER NOT NULL,
    BDCODPLPL INTEGER,
    BDQTDCOLADIC INTEGER DEFAULT 0,
    BDDATAEXP TIMESTAMP,
    BDARQUIVO VARCHAR(1000),
    CONSTRAINT PK_QRHF_EMP_TEXPPLANLANC PRIMARY KEY (BDCODLAYOUT)
);
CREATE INDEX IX_QRHF_EMP_TEXPPLANLANC_EMP ON QRHF_EMP_TEXPPLANLANC (BDCODEMP, BDREFERENCIA);

-- A pay item no longer launched: the spreadsheet imports leave its cells out ("TRUE"/"FALSE").
ALTER TABLE QRH_BASE_TVERBAS ADD BDINATIVAVER VARCHAR(5) DEFAULT 'FALSE';

-- The day the company closes its month for absences (0, 1, 30 or 31: the calendar month; 20: from the
-- 21st of the month before to the 20th).
ALTER TABLE QRHF_BASE_TEMPCALC ADD BDDIAFECHAMENTO INTEGER DEFAULT 0;

-- The absence header of an employee's month (999_2040) carries the launch kind that wrote it.
ALTER TABLE QRH_EMP_TFALTAS ADD BDCODTIPO INTEGER DEFAULT 0;

-- Vacations of the employees as the HR module records them, with the columns the payroll reads.
-- QRH_EMP_TFERIAS: one row per acquisition period (BDINIPERAQUISFE to BDFIMPERAQUISFE) and vacation
-- code of that period (a period may be enjoyed in parts, each its own code).
--   BDINIPERGOZOFE/BDFIMPERGOZOFE  the days enjoyed; BDQTDGOZOFE their number
--   BDQTDABONOFE        days sold (the vacation allowance)
--   BDREFPAGABOFE       month (YYYYMM) in which the allowance is paid, 0 with the vacation
--   BDSALBASEFE         salary the vacation was calculated on
--   BDVALSALMINVIGENTE  minimum wage in force when it was calculated
--   BDFALTASFE          unjustified absences of the acquisition period
CREATE TABLE QRH_EMP_TFERIAS (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE INTEGER DEFAULT 1 NOT NULL,
    BDFIMPERAQUISFE DATE,
    BDINIPERGOZOFE DATE,
    BDFIMPERGOZOFE DATE,
    BDQTDGOZOFE INTEGER DEFAULT 0,
    BDQTDABONOFE INTEGER DEFAULT 0,
    BDREFPAGABOFE INTEGER DEFAULT 0,
    BDDATAPAGFE DATE,
    BDSALBASEFE NUMERIC(18,4) DEFAULT 0,
    BDVALSALMINVIGENTE NUMERIC(18,4) DEFAULT 0,
    BDFALTASFE INTEGER DEFAULT 0,
    CONSTRAINT PK_QRH_EMP_TFERIAS PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE)
);

-- A vacation split by the payroll months it falls in: the vacation and allowance days of each month
-- and the IRRF the vacation withheld in it.
CREATE TABLE QRH_EMP_TFERIASREF (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE INTEGER NOT NULL,
    BDREFFE INTEGER NOT NULL,
    BDDIASFERFE NUMERIC(18,4) DEFAULT 0,
    BDDIASABOFE NUMERIC(18,4) DEFAULT 0,
    BDBASEIRRFE NUMERIC(18,4) DEFAULT 0,
    BDALIQIRRFE NUMERIC(18,4) DEFAULT 0,
    BDVALORIRRFE NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_QRH_EMP_TFERIASREF PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE)
);

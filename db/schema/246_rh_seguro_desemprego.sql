-- Unemployment-insurance data of a terminated employee, stored with the payroll of the termination
-- month (BDREFFN): the months (1-12) and amounts of the last three salaries before the termination
-- month, their sum and the months worked (15 days or more) in the 36 months before the termination.
CREATE TABLE QRHF_EMP_TSEGURODESEMPREGO (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDREFFN INTEGER NOT NULL,
    BDMESULT INTEGER DEFAULT 0,
    BDSALULT NUMERIC(18,4) DEFAULT 0,
    BDMESPENUL INTEGER DEFAULT 0,
    BDSALPENUL NUMERIC(18,4) DEFAULT 0,
    BDMESANTPENUL INTEGER DEFAULT 0,
    BDSALANTPENUL NUMERIC(18,4) DEFAULT 0,
    BDSOMA3ULT NUMERIC(18,4) DEFAULT 0,
    BDQTDMESESTRAB INTEGER DEFAULT 0,
    CONSTRAINT PK_QRHF_EMP_TSEGURODESEMPREGO PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFFN)
);

-- Special hourly rates of an employee paid per activity (pay type 4, or a teacher paid per class):
-- one rate per special-hour code, tied to the pay item that pays it. A new rate is a new row with its
-- effect date (BDDATAEFEITOHE); BDDATASHE is the day it was registered.
CREATE TABLE QRH_EMP_TCOL_SHE (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODSHE INTEGER NOT NULL,
    BDDATAEFEITOHE DATE NOT NULL,
    BDDATASHE DATE NOT NULL,
    BDCODVER INTEGER,
    BDDESCSHE VARCHAR(60),
    BDSALSHE NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QRH_EMP_TCOL_SHE PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODSHE, BDDATAEFEITOHE)
);

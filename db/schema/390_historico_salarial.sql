-- Salary history of the contracts: each raise (or any change of the base salary) with the date it was
-- decided (BDDATAHAUM) and the date from which it is paid (BDDATAEFEITOHAUM). BDSALBASEHAUM is the new
-- base salary in the unit of the contract's pay type (month, day, hour); BDCODMAS the reason of the
-- change. The salary of a reference month is the latest one in force on the month's last day.
CREATE TABLE QRH_EMP_THIST_AUM (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDDATAHAUM DATE NOT NULL,
    BDDATAEFEITOHAUM DATE NOT NULL,
    BDSALBASEHAUM NUMERIC(18,4) NOT NULL,
    BDCODMAS INTEGER DEFAULT 0,
    CONSTRAINT PK_QRH_EMP_THIST_AUM PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATAEFEITOHAUM)
);

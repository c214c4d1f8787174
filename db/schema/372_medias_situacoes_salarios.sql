-- What the averages of variable pay read besides the plans: the situations (leaves of absence) of the
-- employees, the pay items of classification 8 of the overtime, variable-income and night-hours record
-- cards, and the history of the employees' base salary.

-- The situation kinds and the employees' situations are the HR tables of 253_rh_situacoes.sql.

-- Pay items configured on the record cards of overtime (HE), variable income (RV) and night hours
-- (HN); those of classification 8 are paid during situations and make the averages count them.
CREATE TABLE QRH_BASE_TCONF_FICHA_HE (
    BDCODVER INTEGER NOT NULL,
    BDCLAVER VARCHAR(20),
    CONSTRAINT PK_QRH_BASE_TCONF_FICHA_HE PRIMARY KEY (BDCODVER)
);
CREATE TABLE QRH_BASE_TCONF_FICHA_RV (
    BDCODVER INTEGER NOT NULL,
    BDCLAVER VARCHAR(20),
    CONSTRAINT PK_QRH_BASE_TCONF_FICHA_RV PRIMARY KEY (BDCODVER)
);
CREATE TABLE QRH_BASE_TCONF_FICHA_HN (
    BDCODVER INTEGER NOT NULL,
    BDCLAVER VARCHAR(20),
    CONSTRAINT PK_QRH_BASE_TCONF_FICHA_HN PRIMARY KEY (BDCODVER)
);

-- History of an employee's base salary: BDSALBASECOL is in force from BDDATACOL on.
CREATE TABLE QRH_EMP_TCOLCON_CALCDIA (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDDATACOL DATE NOT NULL,
    BDDATAEFEITO DATE,
    BDCONTRCOL INTEGER,
    BDCODMAS INTEGER,
    BDSALBASE DOUBLE PRECISION,
    BDSALBASECOL NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QRH_EMP_TCOLCON_CALCDIA PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATACOL)
);

-- What the averages of variable pay read besides the plans: the situations (leaves of absence) of the
-- employees, the pay items of classification 8 of the overtime, variable-income and night-hours record
-- cards, and the history of the employees' base salary.

-- The situations an employee can be in, with their group (TGruPSit ordinal: 0 maternity, 1 sickness,
-- 2 work accident, 3 military service, 4 maternity paid by the company, 5 work accident first 15
-- days, 6 work-related sickness, 7 unpaid leave, 8 sickness first 15 days, 9 union mandate,
-- 10 disability retirement, 11 others, 12 paid leave).
CREATE TABLE QRH_BASE_TPREPSIT (
    BDCODSIT INTEGER NOT NULL,
    BDDESCSIT VARCHAR(100),
    BDGRUPOSIT INTEGER DEFAULT 11 NOT NULL,
    BDCODMRAISSIT INTEGER,
    CONSTRAINT PK_QRH_BASE_TPREPSIT PRIMARY KEY (BDCODSIT)
);

-- Situations of an employee: from BDDATAINISIT to BDDATAFIMSIT (null: still open).
CREATE TABLE QRH_EMP_TSITCOL (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODSIT INTEGER NOT NULL,
    BDDATAINISIT DATE NOT NULL,
    BDDATAFIMSIT DATE,
    BDDATAINISEFIP DATE,
    BDDIASSIT INTEGER,
    BDCODDOE INTEGER,
    BDCODMED INTEGER,
    BDBENEFDEFERIDO VARCHAR(5),
    BDOBSERVACAO VARCHAR(500),
    CONSTRAINT PK_QRH_EMP_TSITCOL PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATAINISIT, BDCODSIT)
);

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

-- Situations (leaves) of the employees, as the calculation reads them for the day counts of the
-- month. A situation kind belongs to a group (TGruPSit ordinal: 0 maternity, 1 sickness benefit,
-- 2 work accident, 3 military service, 4 employer-paid maternity, 5 work accident up to 15 days,
-- 6 work-related illness, 7 unpaid leave, 8 sickness up to 15 days, 9 union mandate, 10 disability
-- retirement, 11 others, 12 paid leave).
--   BDSALFAMSIT      "TRUE": the family allowance goes on being paid during the situation
--   BDVERBADESCONTO  the pay item that deducts the situation's days, 0 none
CREATE TABLE QRH_BASE_TPREPSIT (
    BDCODSIT INTEGER NOT NULL,
    BDDESCSIT VARCHAR(100),
    BDGRUPOSIT INTEGER DEFAULT 11 NOT NULL,
    BDSALFAMSIT VARCHAR(5) DEFAULT 'FALSE',
    BDVERBADESCONTO INTEGER DEFAULT 0,
    BDCODMRAISSIT INTEGER,
    CONSTRAINT PK_QRH_BASE_TPREPSIT PRIMARY KEY (BDCODSIT)
);

-- An employee's situation: from BDDATAINISIT to BDDATAFIMSIT (null while open).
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

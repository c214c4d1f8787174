-- The notices of vacation given to the employees: the date the employee was told of the vacation of
-- one acquisition period (BDPERAQUI) and code, at least 30 days before it starts. The vacation's
-- calculation stores it with the vacation.
CREATE TABLE QRH_EMP_TDET_AVISOFERIAS (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDPERAQUI DATE NOT NULL,
    BDCODFE INTEGER DEFAULT 1 NOT NULL,
    BDDATAAVISO DATE NOT NULL,
    CONSTRAINT PK_QRH_EMP_TDET_AVISOFERIAS PRIMARY KEY (BDCODEMP, BDCODCOL, BDPERAQUI, BDCODFE)
);

-- Leave events (S-2230) the payroll hands to the eSocial module: one per employee, leave start and
-- event, written again (not doubled) when the same leave is calculated again.
--   BDMOTIVO       the eSocial leave reason (15: enjoyment of vacation)
--   BDTERCEIRO     "TRUE": the worker is not an employee of the company (a third party)
--   BDORIGEM       the process that asked for the event
CREATE TABLE QRH_ESOCIAL_AFASTAMENTOS (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDDATAEVENTO DATE NOT NULL,
    BDEVENTO VARCHAR(6) DEFAULT 'S-2230' NOT NULL,
    BDMOTIVO VARCHAR(2) DEFAULT '15',
    BDTERCEIRO VARCHAR(5) DEFAULT 'FALSE',
    BDORIGEM VARCHAR(60),
    BDDATAREGISTRO TIMESTAMP,
    CONSTRAINT PK_QRH_ESOCIAL_AFASTAMENTOS PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATAEVENTO, BDEVENTO)
);

-- The vacations the web HR system shows to the employees: one row per stored vacation, written again
-- when it is calculated again; BDENVIADO turns "TRUE" when the web HR system has taken it.
CREATE TABLE QRH_ZUBRA_SOCIAL_FERIAS (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE INTEGER NOT NULL,
    BDFIMPERAQUISFE DATE,
    BDINIPERGOZOFE DATE,
    BDFIMPERGOZOFE DATE,
    BDQTDGOZOFE INTEGER DEFAULT 0,
    BDQTDABONOFE INTEGER DEFAULT 0,
    BDDATAPAGFE DATE,
    BDLIQUIDO NUMERIC(18,4) DEFAULT 0,
    BDORIGEM VARCHAR(60),
    BDENVIADO VARCHAR(5) DEFAULT 'FALSE',
    BDDATAREGISTRO TIMESTAMP,
    CONSTRAINT PK_QRH_ZUBRA_SOCIAL_FERIAS PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE)
);

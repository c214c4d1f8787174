-- What the HR module configures per employee and per union for the calculation: the pay items
-- included for an employee, the alimony beneficiaries and their shares per pay item, and the
-- unions' percentages. The calculation reads them once per run.

-- Pay items included for one employee, each with its validity and formulas that take the place of
-- the item's own (an empty formula keeps the item's). A validity part of 0 is not given: the row
-- then holds in every year, month or day of the open side.
CREATE TABLE QRHF_EMP_TVSCOL (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODVER INTEGER NOT NULL,
    BDANOINIVSCOL INTEGER DEFAULT 0 NOT NULL,
    BDMESINIVSCOL INTEGER DEFAULT 0 NOT NULL,
    BDDIAINIVSCOL INTEGER DEFAULT 0 NOT NULL,
    BDANOFIMVSCOL INTEGER DEFAULT 0 NOT NULL,
    BDMESFIMVSCOL INTEGER DEFAULT 0 NOT NULL,
    BDDIAFIMVSCOL INTEGER DEFAULT 0 NOT NULL,
    BDFORMULAREFAUXCOL VARCHAR(2000),
    BDFORMULAREFCOL VARCHAR(2000),
    BDFORMULAVALCOL VARCHAR(2000),
    CONSTRAINT PK_QRHF_EMP_TVSCOL PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL,
                                               BDDIAINIVSCOL)
);

-- The employee's included items under the column names every level shares, with the validity as
-- integers YYYYMMDD: a start not given opens at 1900-01-01 (a missing month or day at 01), an end
-- not given closes at 9999-12-31 (a missing month at 12, a missing day at 31). The calculation
-- checks the month and year parts of each row itself.
CREATE VIEW VW_VERBAS_SIM_COL_ATUAL (BDCODEMP, BDCODCOL, BDCODVER, BDDATAINI, BDDATAFIM, BDDIAINI, BDMESINI,
                                     BDANOINI, BDDIAFIM, BDMESFIM, BDANOFIM, BDFORMULAREF, BDFORMULAREFAUX,
                                     BDFORMULAVAL) AS
SELECT V.BDCODEMP, V.BDCODCOL, V.BDCODVER,
       COALESCE(NULLIF(V.BDANOINIVSCOL, 0), 1900) * 10000 + COALESCE(NULLIF(V.BDMESINIVSCOL, 0), 1) * 100 +
           COALESCE(NULLIF(V.BDDIAINIVSCOL, 0), 1),
       COALESCE(NULLIF(V.BDANOFIMVSCOL, 0), 9999) * 10000 + COALESCE(NULLIF(V.BDMESFIMVSCOL, 0), 12) * 100 +
           COALESCE(NULLIF(V.BDDIAFIMVSCOL, 0), 31),
       V.BDDIAINIVSCOL, V.BDMESINIVSCOL, V.BDANOINIVSCOL, V.BDDIAFIMVSCOL, V.BDMESFIMVSCOL, V.BDANOFIMVSCOL,
       V.BDFORMULAREFCOL, V.BDFORMULAREFAUXCOL, V.BDFORMULAVALCOL
  FROM QRHF_EMP_TVSCOL V;

-- Beneficiaries of an employee's alimony (BDCODBENEF is the dependant code of the alimony rows).
CREATE TABLE QRH_EMP_TCOLCON_BENEF (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODBENEF INTEGER NOT NULL,
    BDNOMBENEF VARCHAR(100) NOT NULL,
    BDCPFBENEF VARCHAR(14),
    BDDATANASCBENEF DATE,
    BDPARENESCODPN INTEGER,
    CONSTRAINT PK_QRH_EMP_TCOLCON_BENEF PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODBENEF)
);

-- Alimony per dependant: the share of beneficiary BDCODDPN in alimony item BDCODVER, for the
-- calculation type BDCODCTP (0 every type, 9 termination), as a percentage (BDPERCDEPP) and/or
-- formulas that replace the item's. BDDED... ("TRUE"/"FALSE") mark the parts whose amount is
-- deducted. BDREFINIDEPP / BDREFFIMDEPP bound the months the share is paid (null: open).
CREATE TABLE QRH_EMP_TDEP_PENSAO (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODDPN INTEGER NOT NULL,
    BDCODVER INTEGER NOT NULL,
    BDCODCTP INTEGER DEFAULT 0 NOT NULL,
    BDPERCDEPP NUMERIC(18,4) DEFAULT 0 NOT NULL,
    BDFORMREFAUXDEPP VARCHAR(2000),
    BDFORMREFDEPP VARCHAR(2000),
    BDFORMVALDEPP VARCHAR(2000),
    BDDEDREFAUXDEPP VARCHAR(5) DEFAULT 'FALSE',
    BDDEDREFDEPP VARCHAR(5) DEFAULT 'FALSE',
    BDDEDVALDEPP VARCHAR(5) DEFAULT 'FALSE',
    BDREFINIDEPP INTEGER,
    BDREFFIMDEPP INTEGER,
    CONSTRAINT PK_QRH_EMP_TDEP_PENSAO PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP)
);

-- Percentages of a union (assistance contribution, confederative contribution ...), each under a
-- code (BDCODSIN_P) and a short name (BDAPESIN_P), from reference month BDREFSIN_P on.
CREATE TABLE QRH_BASE_TSINDTRAB_PERC (
    BDCODSINTRAB INTEGER NOT NULL,
    BDCODSIN_P INTEGER NOT NULL,
    BDREFSIN_P INTEGER DEFAULT 0 NOT NULL,
    BDAPESIN_P VARCHAR(20) NOT NULL,
    BDVALSIN_P NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QRH_BASE_TSINDTRAB_PERC PRIMARY KEY (BDCODSINTRAB, BDCODSIN_P, BDREFSIN_P)
);

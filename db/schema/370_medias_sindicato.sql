-- Averages plans of the unions: which months an average of variable pay (overtime, night hours,
-- commissions and the paid rest on them) is taken over, how the months are chosen and which pay-item
-- classifications each average collects. Enumerations are stored by ordinal.

-- A union's averages plan (the union's BDCODPMS names it).
CREATE TABLE QRH_BASE_TPLANOMEDIASSIND (
    BDCODPMS INTEGER NOT NULL,
    BDDESCPMS VARCHAR(100) NOT NULL,
    CONSTRAINT PK_QRH_BASE_TPLANOMEDIASSIND PRIMARY KEY (BDCODPMS)
);

-- The union's plan, and whether the termination month may count in its averages
-- (BDMESRESCMEDIASST 1) and by which rule (BDTIPOMESRESCMEDIASST: 0 with a day worked, 1 with 15, 2 always).
ALTER TABLE QRH_BASE_TSINDTRAB ADD BDCODPMS INTEGER DEFAULT 0, ADD BDMESRESCMEDIASST INTEGER DEFAULT 1,
    ADD BDTIPOMESRESCMEDIASST INTEGER DEFAULT 0;

-- Average types: the amount averaged (BDTIPOTMS: 0 auxiliary reference, 1 reference, 2 value) and the
-- average type of the paid rest that belongs to this one (0: none).
CREATE TABLE QRH_BASE_TTIPOMEDIASIND (
    BDCODTMS INTEGER NOT NULL,
    BDDESCTMS VARCHAR(100) NOT NULL,
    BDTIPOTMS INTEGER DEFAULT 2 NOT NULL,
    BDCODTIPODSRTMS INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QRH_BASE_TTIPOMEDIASIND PRIMARY KEY (BDCODTMS)
);

-- Classification prefixes ("0.005.0.2") that an average type collects.
CREATE TABLE QRH_BASE_TMS_CLASS (
    BDCODTMS INTEGER NOT NULL,
    BDCLASSTMS VARCHAR(20) NOT NULL,
    CONSTRAINT PK_QRH_BASE_TMS_CLASS PRIMARY KEY (BDCODTMS, BDCLASSTMS)
);

-- Items of a plan, one averaging period each. BDTIPOIMS: 0 vacation, 1 13th salary, 2 situation,
-- 3 notice. BDTIPOCOLIMS: the pay type the item is for, -1 any. BDCODSIT: the situation, 0 any.
-- BDTIPORANGEIMS: 0 no range, 1 months with averages, 2 highest months, 3 latest months, with
-- BDRANGEIMS months. BDMEDFERIMS: 0 months worked, 1 months of the acquisition period.
-- BDGRUPOSIT overrides the situation's own group when given. BDCONSIDERARMESCALC "Sim": the 13th-salary
-- window ends with the calculation month.
CREATE TABLE QRH_BASE_ITEMS_MEDIASSIND (
    BDCODPMS INTEGER NOT NULL,
    BDCODIMS INTEGER NOT NULL,
    BDTIPOIMS INTEGER NOT NULL,
    BDTIPOCOLIMS INTEGER DEFAULT -1 NOT NULL,
    BDCODSIT INTEGER DEFAULT 0 NOT NULL,
    BDCODTMS INTEGER NOT NULL,
    BDMESESIMS INTEGER DEFAULT 12 NOT NULL,
    BDRANGEIMS INTEGER DEFAULT 0 NOT NULL,
    BDTIPORANGEIMS INTEGER DEFAULT 0 NOT NULL,
    BDMEDFERIMS INTEGER DEFAULT 0 NOT NULL,
    BDGRUPOSIT INTEGER,
    BDCONSIDERARMESCALC VARCHAR(5) DEFAULT 'Não',
    CONSTRAINT PK_QRH_BASE_ITEMS_MEDIASSIND PRIMARY KEY (BDCODPMS, BDCODIMS)
);

-- Pay items a plan leaves out of its averages.
CREATE TABLE QRH_BASE_VERBA_EXC_MEDIAS (
    BDCODPMS INTEGER NOT NULL,
    BDCODVER INTEGER NOT NULL,
    CONSTRAINT PK_QRH_BASE_VERBA_EXC_MEDIAS PRIMARY KEY (BDCODPMS, BDCODVER)
);

-- Correction indexes. BDPERIND: 0 daily (key YYYYMMDD of the first day), 1 monthly (YYYYMM), 2 yearly
-- (YYYY). BDCALCIND: 0 the value is a percentage increase, 1 a factor.
CREATE TABLE TINDICES (
    BDCODIND INTEGER NOT NULL,
    BDDESCIND VARCHAR(100) NOT NULL,
    BDPERIND INTEGER DEFAULT 1 NOT NULL,
    BDCALCIND INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_TINDICES PRIMARY KEY (BDCODIND)
);

CREATE TABLE TINDICES_VALORES (
    BDCODIND INTEGER NOT NULL,
    BDREFIND INTEGER NOT NULL,
    BDVALIND NUMERIC(18,4) NOT NULL,
    CONSTRAINT PK_TINDICES_VALORES PRIMARY KEY (BDCODIND, BDREFIND)
);

-- The index that corrects the months of a union's plan item.
CREATE TABLE QRH_BASE_TINDICES_MEDIASSIND (
    BDCODSINTRAB INTEGER NOT NULL,
    BDCODPMS INTEGER NOT NULL,
    BDCODIMS INTEGER NOT NULL,
    BDCODIND INTEGER NOT NULL,
    CONSTRAINT PK_QRH_BASE_TINDICES_MEDIASSIND PRIMARY KEY (BDCODSINTRAB, BDCODPMS, BDCODIMS)
);

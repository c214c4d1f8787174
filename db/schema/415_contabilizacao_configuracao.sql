-- The online accounting configuration (the accounting module's tables, read by the payroll's postings).
-- A company posts with an online plan, a standard chart and a standard history from a reference month on.
CREATE TABLE TCONF_CONTAS_ONLINE (
    BDCODEMP INTEGER NOT NULL,
    BDREFINI INTEGER NOT NULL,
    BDCODPLANOONLINE INTEGER NOT NULL,
    BDCODPLAPADRAO INTEGER DEFAULT 0,
    BDCODTPHI INTEGER DEFAULT 0,
    CONSTRAINT PK_TCONF_CONTAS_ONLINE PRIMARY KEY (BDCODEMP, BDREFINI)
);

-- The entries of an online plan: the accounts of one configuration key and title kind.
--   BDTIPOTITULO    1 net pay, 2 pay item, 4 FGTS deposit, 5 FGTS of a termination with GRRF and fines
--   BDCHAVECONFIG   a formula key ("LIQFN(0)", "FGTSFNSEFIP") or "02.004.000000001." / "02.004.000000002."
--                   followed by a pay item's classification (the second for employees dismissed in the month)
--   BDCONTADEBITO, BDCONTACREDITO  the accounts (0: none; an entry with neither is a configuration gap)
--   BDCOMPHIST      complement template; its tokens (*TIPCALCULO, *REF, *CODCOL, *NOMECOL, *VERBA,
--                   *DESCVERBA, *TIPOFGTSCALC) take the posting's values
CREATE TABLE TCONF_CONTAS_ONLINE_CHAVES (
    BDCODPLANOONLINE INTEGER NOT NULL,
    BDCHAVE INTEGER NOT NULL,
    BDTIPOTITULO INTEGER NOT NULL,
    BDCHAVECONFIG VARCHAR(60) NOT NULL,
    BDCONTADEBITO INTEGER DEFAULT 0,
    BDCONTACREDITO INTEGER DEFAULT 0,
    BDCODHIS INTEGER DEFAULT 0,
    BDCOMPHIST VARCHAR(200),
    BDCLASSIFTITULO VARCHAR(100),
    CONSTRAINT PK_TCONF_CONTAS_ONLINE_CHAVES PRIMARY KEY (BDCODPLANOONLINE, BDCHAVE)
);
CREATE UNIQUE INDEX UK_TCONF_CONTAS_ONLINE_CHAVES ON TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDTIPOTITULO, BDCHAVECONFIG);

-- The users of the screens and what each may do: the password as a PBKDF2-SHA256 hash (never the
-- password itself), the rights per screen class (insert, delete, update, search), the user's own
-- parameters per screen ("Congelar verbas", "Descongelar verbas") and the audit log of what the
-- screens stored, deleted and reopened.
--
-- BDSENHA: "pbkdf2-sha256$ITERATIONS$SALT$HASH", salt and hash in lower-case hexadecimal. An
-- administrator (BDADMINISTRADOR 'TRUE') holds every right and every parameter of every screen.
CREATE TABLE QRH_USUARIOS (
    BDCODUSU INTEGER NOT NULL,
    BDLOGIN VARCHAR(30) NOT NULL,
    BDNOMEUSU VARCHAR(100) NOT NULL,
    BDSENHA VARCHAR(200),
    BDADMINISTRADOR VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDATIVO VARCHAR(5) DEFAULT 'TRUE' NOT NULL,
    CONSTRAINT PK_QRH_USUARIOS PRIMARY KEY (BDCODUSU),
    CONSTRAINT UQ_QRH_USUARIOS_LOGIN UNIQUE (BDLOGIN)
);

-- The rights of a user on a screen class ("TfrCalculoIndividualFolhaNormal"); no row: no right.
CREATE TABLE QRH_USUARIOS_DIREITOS (
    BDCODUSU INTEGER NOT NULL,
    BDCLASSE VARCHAR(60) NOT NULL,
    BDINCLUIR VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDEXCLUIR VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDALTERAR VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDCONSULTAR VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    CONSTRAINT PK_QRH_USUARIOS_DIREITOS PRIMARY KEY (BDCODUSU, BDCLASSE)
);

-- A user's parameter of a screen class; no row: the screen's default.
CREATE TABLE QRH_USUARIOS_PARAMETROS (
    BDCODUSU INTEGER NOT NULL,
    BDCLASSE VARCHAR(60) NOT NULL,
    BDNOME VARCHAR(60) NOT NULL,
    BDVALOR VARCHAR(5) DEFAULT 'TRUE' NOT NULL,
    CONSTRAINT PK_QRH_USUARIOS_PARAMETROS PRIMARY KEY (BDCODUSU, BDCLASSE, BDNOME)
);

-- The audit log: who (BDCODUSU, 0 for the command line), where (the screen class), the action kind
-- (2 a deletion, 4 a process: storing, reopening), the key data ("BDCODEMP=1;BDCODCOL=4") and the
-- lines of the action, written in the transaction of what they tell.
CREATE TABLE QRH_LOG_EVENTOS (
    BDCODLOG INTEGER NOT NULL,
    BDDATAHORA TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    BDCODUSU INTEGER DEFAULT 0 NOT NULL,
    BDFORMULARIO VARCHAR(60),
    BDTIPOACAO INTEGER NOT NULL,
    BDCHAVES VARCHAR(200),
    BDACAO BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_QRH_LOG_EVENTOS PRIMARY KEY (BDCODLOG)
);
CREATE GENERATOR GEN_QRH_LOG_EVENTOS;

-- Entry locks of a company: from BDDATAINI to BDDATAFIM nothing of the company is stored or deleted
-- by the screen named in BDFORMULARIO (every screen when null).
CREATE TABLE QRH_BLOQUEIOS_LANCAMENTOS (
    BDCODBLOQ INTEGER NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDDATAINI DATE NOT NULL,
    BDDATAFIM DATE NOT NULL,
    BDFORMULARIO VARCHAR(60),
    BDMOTIVO VARCHAR(100),
    CONSTRAINT PK_QRH_BLOQUEIOS_LANCAMENTOS PRIMARY KEY (BDCODBLOQ)
);
CREATE INDEX IX_BLOQUEIOS_EMP ON QRH_BLOQUEIOS_LANCAMENTOS (BDCODEMP, BDDATAINI);

-- The reopening events (S-1298) of closed eSocial months, recorded for the eSocial module to send
-- (BDSITUACAO 'PENDENTE' until it does): a month with a reopening after its closure is open again.
CREATE TABLE QRH_ESOCIAL_REABERTURAS (
    BDCODREAB INTEGER NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDREF INTEGER NOT NULL,
    BDANUAL VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDEVENTO VARCHAR(10) DEFAULT 'S-1298' NOT NULL,
    BDDATAEVENTO DATE NOT NULL,
    BDFORCARINCLUSAO VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDSITUACAO VARCHAR(20) DEFAULT 'PENDENTE' NOT NULL,
    BDDATAHORA TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    CONSTRAINT PK_QRH_ESOCIAL_REABERTURAS PRIMARY KEY (BDCODREAB)
);
CREATE GENERATOR GEN_QRH_ESOCIAL_REABERTURAS;
CREATE INDEX IX_REABERTURAS_EMP_REF ON QRH_ESOCIAL_REABERTURAS (BDCODEMP, BDREF);

-- The counters of changes of the online accounting plans and of the pay-item register, which tell a
-- screen whether to read them again.
CREATE GENERATOR GEN_ALT_PLANOONLINE;
CREATE GENERATOR GEN_ALTVERBAS;

-- The company's legal nature (eSocial table 21) by reference month, and its eSocial tax
-- classification in the session's month.
ALTER TABLE TEMPRESAS_REF ADD BDCODNATJUR VARCHAR(5);
-- The view of the company's month shows the new column too.
ALTER VIEW VW_TEMPRESAS_REF AS
SELECT R.*
  FROM TEMPRESAS_REF R
 WHERE R.BDREFEMP = (SELECT MAX(Q.BDREFEMP) FROM TEMPRESAS_REF Q
                      WHERE Q.BDCODEMP = R.BDCODEMP
                        AND Q.BDREFEMP <= COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER), 999999));
CREATE VIEW VW_QRHF_BASE_TEMPESOCIAL AS
SELECT P.*
  FROM QRHF_BASE_TEMPESOCIAL P
 WHERE P.BDREFEMP = (SELECT MAX(Q.BDREFEMP) FROM QRHF_BASE_TEMPESOCIAL Q
                      WHERE Q.BDCODEMP = P.BDCODEMP
                        AND Q.BDREFEMP <= COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER), 999999));

-- The company's closing day of the month's events (0: the calendar month).
ALTER TABLE QRHF_BASE_TEMPCALC ADD FECHAMESEMP INTEGER DEFAULT 0;

-- A multiple-employment launch of a contributor or self-employed category that told the calculation to
-- ignore the INSS of the month (no longer needed since the eSocial: the screens warn about it).
ALTER TABLE QRHF_EMP_TCOLCON_MVINC ADD BDCODMV INTEGER;
ALTER TABLE QRHF_EMP_TCOLCON_MVINC ADD BDIGNORAINSS VARCHAR(5) DEFAULT 'FALSE';

-- What a stored self-employed service leaves besides its records: the write-off row of its net pay
-- (BDTIPOCALC 1, one per service: the third party in BDCODCOL and BDCODTER, the service in BDCODSERV), and
-- the registers that tell a service the tax books account for themselves, which the payroll does not post:
-- a service of type 100 whose municipal activity is accounted by the tax books for an individual
-- micro-entrepreneur (MEI) and whose third party's latest reference row is enrolled as one (simplified
-- federal enrolment 3).
ALTER TABLE QRHF_EMP_TDADOSCALC_BAIXA
    ADD BDCODTER INTEGER,
    ADD BDCODSERV INTEGER;

CREATE INDEX IX_TDADOSCALC_BAIXA_SERV ON QRHF_EMP_TDADOSCALC_BAIXA (BDCODEMP, BDCODTER, BDCODSERV, BDTIPOCALC);

CREATE TABLE TATVMUNICIPAL (
    BDCODATVM INTEGER NOT NULL,
    BDDESCATVM VARCHAR(100),
    BDCONTABILIZAEFPJMEI VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_TATVMUNICIPAL PRIMARY KEY (BDCODATVM)
);

ALTER TABLE TTERCEIRO_REF ADD BDENQSIMPLESFEDTER INTEGER;

-- Each third party's registration row in force: the latest not after the session's month (the latest
-- of all when the session names no month), else the first.
CREATE VIEW VW_TTERCEIRO_REF_MAX_MIN (BDCODTER, BDREFEMP) AS
SELECT R.BDCODTER,
       COALESCE(MAX(CASE WHEN R.BDREFEMP <= COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER), 999999)
                         THEN R.BDREFEMP END), MIN(R.BDREFEMP))
  FROM TTERCEIRO_REF R
 GROUP BY R.BDCODTER;

-- The write-off row of a stored service leaves with its record: a service stored again or deleted leaves
-- one row, or none, and the financial module never pays a net pay twice.
SET TERM ^ ;

CREATE TRIGGER TR_CALC_TERC_EXCLUI_BAIXA FOR QRHF_BASE_CALC_TERC
ACTIVE AFTER DELETE POSITION 1
AS
BEGIN
    DELETE FROM QRHF_EMP_TDADOSCALC_BAIXA
     WHERE BDCODEMP = OLD.BDCODEMP AND BDCODTER = OLD.BDCODTER AND BDCODSERV = OLD.BDCODSERV
       AND BDTIPOCALC = 1;
END^

SET TERM ; ^

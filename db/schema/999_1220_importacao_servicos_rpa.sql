-- The import of self-employed services from a client's CSV file: each run takes a batch number of its
-- own, which every service it stores carries (BDLOTEIMPORTACAO), so that its calculation takes exactly
-- the services of that file. The city a service is taxed in (ISS, tax-book nature) comes from the
-- taker of its cost centre, else from the worker's register, else from the company.

CREATE GENERATOR GEN_IMPORTACAO_SERVRPA;

SET TERM ^ ;

CREATE PROCEDURE SP_GENIMPORTACAO_SERVRPA
RETURNS (BDLOTEIMPORTACAO INTEGER)
AS
BEGIN
    BDLOTEIMPORTACAO = GEN_ID(GEN_IMPORTACAO_SERVRPA, 1);
    SUSPEND;
END^

SET TERM ; ^

-- The worker's city.
ALTER TABLE TTERCEIRO ADD BDCODCID INTEGER;

CREATE OR ALTER VIEW VW_TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCPFTER, BDDATACADTER, BDCODCID) AS
SELECT T.BDCODTER, T.BDNOMTER, COALESCE(NULLIF(TRIM(T.BDCGCTER), ''), T.BDCPFTER), T.BDCPFTER, T.BDDATACADTER,
       T.BDCODCID
FROM TTERCEIRO T;

-- The address of a cost centre's taker, by reference month.
CREATE TABLE QRH_BASE_TCUSTOM_END (
    BDCODCENTRO INTEGER NOT NULL,
    BDCODTPCC INTEGER NOT NULL,
    BDREFCUSTO INTEGER NOT NULL,
    BDCODCID INTEGER,
    CONSTRAINT PK_QRH_BASE_TCUSTOM_END PRIMARY KEY (BDCODCENTRO, BDCODTPCC, BDREFCUSTO)
);

-- The taker's address in force in the session's reference month (W_ANOMES; the newest without it).
CREATE VIEW VW_QRH_BASE_TCUSTOM_END (BDCODCENTRO, BDCODTPCC, BDCODCID) AS
SELECT E.BDCODCENTRO, E.BDCODTPCC, E.BDCODCID
  FROM QRH_BASE_TCUSTOM_END E
 WHERE E.BDREFCUSTO = (SELECT MAX(Q.BDREFCUSTO) FROM QRH_BASE_TCUSTOM_END Q
                        WHERE Q.BDCODCENTRO = E.BDCODCENTRO AND Q.BDCODTPCC = E.BDCODTPCC
                          AND Q.BDREFCUSTO <= COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER),
                                                       999999));

-- Posting the stored self-employed services again and writing off their net pay: the register of the
-- third parties as the re-posting reads it, and the service taker of each service of a month (the
-- service's cost centre when it is a taker's), from which the entries take the successor company (the
-- taker's participation-account company) they had when the service was stored.

CREATE OR ALTER VIEW VW_QRH_BASE_TTERC (BDCODTER, BDNOMTER, BDCPFTER) AS
    SELECT T.BDCODTER, T.BDNOMTER, T.BDCPFTER FROM TTERCEIRO T;

SET TERM ^ ;

-- PEMP and PTER: conditions on the service's company and third party (null or empty: all); PREF: the
-- month YYYYMM of the service date; PDATA: the first day of the period posted (kept for the callers).
CREATE OR ALTER PROCEDURE SP_QRHF_RETORNA_TOMADOR_AUT (PEMP VARCHAR(2000), PTER VARCHAR(2000), PREF INTEGER,
    PDATA DATE)
RETURNS (BDCODEMP INTEGER, BDCODTER INTEGER, BDCODSERV INTEGER, BDDATASERV DATE, BDCODCENTRO INTEGER,
    BDCODTPCC INTEGER, BDCNPJTOM VARCHAR(20))
AS
DECLARE VARIABLE WSQL VARCHAR(8000);
BEGIN
    WSQL = 'SELECT S.BDCODEMP, S.BDCODTER, S.BDCODSERV, S.BDDATASERV, S.BDCODCENTRO, S.BDCODTPCC '
        || 'FROM QRH_BASE_TSERVTERC S WHERE EXTRACT(YEAR FROM S.BDDATASERV) * 100 + EXTRACT(MONTH FROM S.BDDATASERV) = '
        || COALESCE(PREF, 0);
    IF (PEMP IS NOT NULL AND TRIM(PEMP) <> '') THEN
        WSQL = WSQL || ' AND (' || PEMP || ')';
    IF (PTER IS NOT NULL AND TRIM(PTER) <> '') THEN
        WSQL = WSQL || ' AND (' || PTER || ')';
    FOR EXECUTE STATEMENT WSQL INTO :BDCODEMP, :BDCODTER, :BDCODSERV, :BDDATASERV, :BDCODCENTRO, :BDCODTPCC
    DO
    BEGIN
        BDCNPJTOM = NULL;
        SELECT FIRST 1 T.BDCNPJTOM FROM QRH_BASE_TCUSTOM T
         WHERE T.BDCODCENTRO = :BDCODCENTRO AND T.BDCODTPCC = :BDCODTPCC
          INTO :BDCNPJTOM;
        IF (EXISTS (SELECT 1 FROM QRH_BASE_TCUSTOM T WHERE T.BDCODCENTRO = :BDCODCENTRO AND T.BDCODTPCC = :BDCODTPCC)) THEN
            SUSPEND;
    END
END^

SET TERM ; ^

-- The automatic write-off of a self-employed service's net pay: the setting of the company's online
-- chart for the services (0: none) and the account they are paid from.
ALTER TABLE TBAIXACALCAUTO ADD BDCHAVESERV INTEGER DEFAULT 0, ADD BDCREDSERV INTEGER DEFAULT 0;

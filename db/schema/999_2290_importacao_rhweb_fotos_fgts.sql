-- What the web-HR import reads besides the registers: the photographs downloaded with the web-HR
-- records (by file name) and the FGTS balance of an employee month by month, which a termination
-- record takes as the balance before the termination.

CREATE TABLE QRH_ZUBRA_TFOTOS (
    BDNOMEIMG VARCHAR(255) NOT NULL,
    BDIMAGEM BLOB SUB_TYPE 0 SEGMENT SIZE 80,
    CONSTRAINT PK_QRH_ZUBRA_TFOTOS PRIMARY KEY (BDNOMEIMG)
);

-- The company's monthly coefficient of interest and monetary correction (JAM) credited on the FGTS
-- balance: 0.0025 is 0.25% a month.
ALTER TABLE TEMPRESAS ADD BDCOEFJAMEMP NUMERIC(18,6) DEFAULT 0;

CREATE EXCEPTION EX_QRHF_COEF_JAM 'Coeficiente JAM inválido.';

SET TERM ^ ;

-- The employee's FGTS statement: for each month before PREF with deposits on his record card
-- (QRHF_EMP_TFICHAFGTS, all kinds of payroll), the balance at the end of that month: the balance of
-- the month before with the company's JAM coefficient credited, plus the month's deposits. PEMP and
-- PCOL are conditions on the card (alias TEMP), as "TEMP.BDCODEMP = 1". A negative coefficient is a
-- registration error of the company and is refused.
CREATE OR ALTER PROCEDURE QRHF_SP_FICHAFGTS2 (PEMP VARCHAR(2000), PCOL VARCHAR(2000), PREF INTEGER)
RETURNS (
    BDCODEMP INTEGER,
    BDCODCOL INTEGER,
    BDREF INTEGER,
    BDDEPOSITO NUMERIC(18,2),
    BDSALDOFGTS NUMERIC(18,2))
AS
DECLARE VARIABLE WSQL VARCHAR(8000);
DECLARE VARIABLE WCOEF NUMERIC(18,6);
DECLARE VARIABLE WEMP INTEGER;
DECLARE VARIABLE WCOL INTEGER;
DECLARE VARIABLE WSALDO NUMERIC(18,4);
BEGIN
    WSQL = 'SELECT TEMP.BDCODEMP, TEMP.BDCODCOL, TEMP.BDREF_FFGTS, CAST(SUM(TEMP.BDFGTS_FFGTS) AS NUMERIC(18,2)) '
        || 'FROM QRHF_EMP_TFICHAFGTS TEMP WHERE TEMP.BDREF_FFGTS < ' || PREF;
    IF (PEMP IS NOT NULL AND TRIM(PEMP) <> '') THEN
        WSQL = WSQL || ' AND (' || PEMP || ')';
    IF (PCOL IS NOT NULL AND TRIM(PCOL) <> '') THEN
        WSQL = WSQL || ' AND (' || PCOL || ')';
    WSQL = WSQL || ' GROUP BY 1, 2, 3 ORDER BY 1, 2, 3';
    WEMP = NULL;
    WCOL = NULL;
    WSALDO = 0;
    FOR EXECUTE STATEMENT WSQL INTO :BDCODEMP, :BDCODCOL, :BDREF, :BDDEPOSITO
    DO
    BEGIN
        IF (WEMP IS DISTINCT FROM BDCODEMP OR WCOL IS DISTINCT FROM BDCODCOL) THEN
        BEGIN
            WEMP = BDCODEMP;
            WCOL = BDCODCOL;
            WSALDO = 0;
            WCOEF = NULL;
            SELECT COALESCE(E.BDCOEFJAMEMP, 0) FROM TEMPRESAS E WHERE E.BDCODEMP = :BDCODEMP INTO :WCOEF;
            WCOEF = COALESCE(WCOEF, 0);
            IF (WCOEF < 0) THEN
                EXCEPTION EX_QRHF_COEF_JAM 'Coeficiente JAM negativo na empresa ' || BDCODEMP;
        END
        WSALDO = CAST(WSALDO * (1 + WCOEF) AS NUMERIC(18,4)) + COALESCE(BDDEPOSITO, 0);
        BDSALDOFGTS = CAST(WSALDO AS NUMERIC(18,2));
        SUSPEND;
    END
END^

SET TERM ; ^

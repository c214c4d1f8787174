-- The 13th-salary calculation: the company's choice of rounding the 13th salary, the keys of the
-- 13th salary's cost-sharing rows, and the allocation rows of the employees with their time in the
-- year, by which the 13th salary is shared among cost centres and service takers.

-- The 13th salary is rounded like the net pay (its own rounding items).
ALTER TABLE QRHF_BASE_TEMPCALC ADD BDARREDONDA13 VARCHAR(5) DEFAULT 'FALSE';

CREATE SEQUENCE GEN_QRHF_EMP_T13SAL_RAT;

SET TERM ^ ;

-- The allocation rows (QRHF_EMP_TPREPFN) in force in the year of the reference PREF for the employees
-- of the conditions (on COLCON.BDCODEMP and COLCON.BDCODCOL, codes only): each row with its time in
-- days, from its entry (1 January at the earliest) to the day before the next entry of the employee
-- (the reference's last day at the latest), and the name of its cost centre or service taker. Rows of
-- one entry date share the same time; a row whose time ends before the year is left out. The other
-- parameters keep the call of the cost sharing: the order they choose is always the allocation's.
CREATE PROCEDURE QRHF_SP_TPREPFN_CC_REF (PREF INTEGER, PEMP VARCHAR(2000), PCOL VARCHAR(2000),
    PTIPO INTEGER = 1, PDATAINI DATE = NULL, PDATAFIM DATE = NULL, PORDEM INTEGER = 0,
    PAGRUPA VARCHAR(5) = 'TRUE', PCODTPCC INTEGER = 0, PTODOS VARCHAR(5) = 'TRUE')
RETURNS (
    BDCODEMP INTEGER,
    BDCODCOL INTEGER,
    BDORDEM INTEGER,
    BDTEMPO INTEGER,
    BDDATAENTRADA DATE,
    BDNOMCTA VARCHAR(200),
    BDCODTPCC INTEGER,
    BDCODCENTRO INTEGER)
AS
DECLARE VARIABLE WSQL VARCHAR(8000);
DECLARE VARIABLE WINIANO DATE;
DECLARE VARIABLE WFIMREF DATE;
DECLARE VARIABLE WINI DATE;
DECLARE VARIABLE WFIM DATE;
DECLARE VARIABLE WPROXIMA DATE;
BEGIN
    WINIANO = CAST((PREF / 100) || '-01-01' AS DATE);
    WFIMREF = DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST((PREF / 100) || '-' || MOD(PREF, 100) || '-01' AS DATE)));
    WSQL = 'SELECT P.BDCODEMP, P.BDCODCOL, P.BDORDEM, COALESCE(P.BDDATAENTRADA, CAST((P.BDREFENTRADA / 100) || ''-'' || '
        || 'MOD(P.BDREFENTRADA, 100) || ''-01'' AS DATE)), V.BDNOMCTA, P.BDCODTPCC, P.BDCODCENTRO '
        || 'FROM QRHF_EMP_TPREPFN P JOIN QRH_EMP_TCOLCON COLCON ON COLCON.BDCODEMP = P.BDCODEMP AND COLCON.BDCODCOL = P.BDCODCOL '
        || 'LEFT JOIN VW_UNION_DADOS_CC V ON V.BDCODEMP = P.BDCODEMP AND V.BDCODCOL = P.BDCODCOL AND '
        || 'V.BDREFENTRADA = P.BDREFENTRADA AND V.BDORDEM = P.BDORDEM '
        || 'WHERE P.BDREFENTRADA <= ' || PREF;
    IF (PEMP IS NOT NULL AND TRIM(PEMP) <> '') THEN
        WSQL = WSQL || ' AND (' || PEMP || ')';
    IF (PCOL IS NOT NULL AND TRIM(PCOL) <> '') THEN
        WSQL = WSQL || ' AND (' || PCOL || ')';
    WSQL = WSQL || ' ORDER BY 1, 2, 4, 3';
    FOR EXECUTE STATEMENT WSQL INTO :BDCODEMP, :BDCODCOL, :BDORDEM, :BDDATAENTRADA, :BDNOMCTA, :BDCODTPCC, :BDCODCENTRO
    DO
    BEGIN
        WPROXIMA = NULL;
        SELECT MIN(COALESCE(N.BDDATAENTRADA, CAST((N.BDREFENTRADA / 100) || '-' || MOD(N.BDREFENTRADA, 100) || '-01' AS DATE)))
          FROM QRHF_EMP_TPREPFN N
         WHERE N.BDCODEMP = :BDCODEMP AND N.BDCODCOL = :BDCODCOL AND N.BDREFENTRADA <= :PREF
           AND COALESCE(N.BDDATAENTRADA, CAST((N.BDREFENTRADA / 100) || '-' || MOD(N.BDREFENTRADA, 100) || '-01' AS DATE)) > :BDDATAENTRADA
          INTO :WPROXIMA;
        WINI = MAXVALUE(BDDATAENTRADA, WINIANO);
        WFIM = WFIMREF;
        IF (WPROXIMA IS NOT NULL AND WPROXIMA <= WFIMREF) THEN
            WFIM = DATEADD(-1 DAY TO WPROXIMA);
        BDTEMPO = DATEDIFF(DAY FROM WINI TO WFIM) + 1;
        IF (BDTEMPO > 0) THEN
            SUSPEND;
    END
END^

SET TERM ; ^

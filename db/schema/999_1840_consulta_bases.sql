-- What the tax-base breakdown and the overflow and rounding consultations read.
--   BDLIMINARAVPREVST  code of the union's court injunction on the indemnified notice (0 none; 1 the
--                      company's code decides; 2, 4, 7 on the INSS of the notice; 5, 7 on its 13th)
ALTER TABLE QRH_BASE_TSINDTREF ADD BDLIMINARAVPREVST SMALLINT DEFAULT 0;


CREATE EXCEPTION EX_CONSULTA_CONDICAO 'Condição inválida.';

SET TERM ^ ;

-- Overflows of the stored normal payrolls: the earning that closes a payroll whose deductions exceed
-- its earnings (class 9.002.0, BDTIPO 0: carried to the next month) and its discount in the month
-- after (class 9.002.1, BDTIPO 1). PRCONDEMP and PRCONDCOL are conditions over the alias FOL made of
-- integer codes only ("FOL.BDCODEMP = 1", "FOL.BDCODCOL in (3, 4)"), or null; PRREFERENCIA 0 or null
-- is every month. Only the normal payroll stores these items (types 0 and 1).
CREATE OR ALTER PROCEDURE QRHF_SP_ESTOUROS (PRCONDEMP VARCHAR(2000), PRCONDCOL VARCHAR(2000),
                                            PRREFERENCIA INTEGER, PRTIPOCALC INTEGER)
RETURNS (BDCODEMP INTEGER, BDCODCOL INTEGER, BDREFEST INTEGER, BDVALEST NUMERIC(18,4), BDTIPO INTEGER)
AS
DECLARE VARIABLE WSQL VARCHAR(6000);
BEGIN
    IF (COALESCE(PRTIPOCALC, 0) NOT IN (0, 1)) THEN
        EXIT;
    -- Codes, comparisons and lists only: anything else is no condition of this procedure.
    IF (UPPER(COALESCE(PRCONDEMP, '')) NOT SIMILAR TO '[FOLBDCEMPINRA0-9 =(),.<>]*'
        OR UPPER(COALESCE(PRCONDCOL, '')) NOT SIMILAR TO '[FOLBDCEMPINRA0-9 =(),.<>]*') THEN
        EXCEPTION EX_CONSULTA_CONDICAO 'Condição inválida na consulta de estouros.';
    WSQL = 'SELECT FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN, SUM(V.BDVALVFN), '
        || 'CASE WHEN SUBSTRING(R.BDCLAVER FROM 1 FOR 7) = ''9.002.0'' THEN 0 ELSE 1 END '
        || 'FROM QRHF_EMP_TFOLHANORMAL FOL '
        || 'JOIN QRHF_EMP_TVERBAFN V ON V.BDCODEMP = FOL.BDCODEMP AND V.BDCODCOL = FOL.BDCODCOL AND V.BDREFFN = FOL.BDREFFN '
        || 'JOIN QRH_BASE_TVERBAS R ON R.BDCODVER = V.BDCODVER '
        || 'WHERE FOL.BDTAGFN IS NULL AND V.BDVALVFN <> 0 '
        || 'AND (SUBSTRING(R.BDCLAVER FROM 1 FOR 7) = ''9.002.0'' OR SUBSTRING(R.BDCLAVER FROM 1 FOR 7) = ''9.002.1'')';
    IF (COALESCE(PRREFERENCIA, 0) > 0) THEN
        WSQL = WSQL || ' AND FOL.BDREFFN = ' || PRREFERENCIA;
    IF (COALESCE(TRIM(PRCONDEMP), '') <> '') THEN
        WSQL = WSQL || ' AND (' || PRCONDEMP || ')';
    IF (COALESCE(TRIM(PRCONDCOL), '') <> '') THEN
        WSQL = WSQL || ' AND (' || PRCONDCOL || ')';
    WSQL = WSQL || ' GROUP BY 1, 2, 3, 5 ORDER BY 1, 2, 3, 5';
    FOR EXECUTE STATEMENT WSQL INTO :BDCODEMP, :BDCODCOL, :BDREFEST, :BDVALEST, :BDTIPO DO
        SUSPEND;
END^

-- Roundings of the stored normal payrolls: the rounding earning (class 9.001.0) is positive, the
-- rounding discount (class 9.001.1) negative, summed per payroll. Arguments as QRHF_SP_ESTOUROS.
CREATE OR ALTER PROCEDURE QRHF_SP_ARREDONDAMENTOS (PRCONDEMP VARCHAR(2000), PRCONDCOL VARCHAR(2000),
                                                   PRREFERENCIA INTEGER, PRTIPOCALC INTEGER)
RETURNS (BDCODEMP INTEGER, BDCODCOL INTEGER, BDREFARRE INTEGER, BDVALARRE NUMERIC(18,4))
AS
DECLARE VARIABLE WSQL VARCHAR(6000);
BEGIN
    IF (COALESCE(PRTIPOCALC, 0) NOT IN (0, 1)) THEN
        EXIT;
    IF (UPPER(COALESCE(PRCONDEMP, '')) NOT SIMILAR TO '[FOLBDCEMPINRA0-9 =(),.<>]*'
        OR UPPER(COALESCE(PRCONDCOL, '')) NOT SIMILAR TO '[FOLBDCEMPINRA0-9 =(),.<>]*') THEN
        EXCEPTION EX_CONSULTA_CONDICAO 'Condição inválida na consulta de arredondamentos.';
    WSQL = 'SELECT FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN, '
        || 'SUM(CASE WHEN SUBSTRING(R.BDCLAVER FROM 1 FOR 7) = ''9.001.0'' THEN V.BDVALVFN ELSE -V.BDVALVFN END) '
        || 'FROM QRHF_EMP_TFOLHANORMAL FOL '
        || 'JOIN QRHF_EMP_TVERBAFN V ON V.BDCODEMP = FOL.BDCODEMP AND V.BDCODCOL = FOL.BDCODCOL AND V.BDREFFN = FOL.BDREFFN '
        || 'JOIN QRH_BASE_TVERBAS R ON R.BDCODVER = V.BDCODVER '
        || 'WHERE FOL.BDTAGFN IS NULL AND V.BDVALVFN <> 0 '
        || 'AND (SUBSTRING(R.BDCLAVER FROM 1 FOR 7) = ''9.001.0'' OR SUBSTRING(R.BDCLAVER FROM 1 FOR 7) = ''9.001.1'')';
    IF (COALESCE(PRREFERENCIA, 0) > 0) THEN
        WSQL = WSQL || ' AND FOL.BDREFFN = ' || PRREFERENCIA;
    IF (COALESCE(TRIM(PRCONDEMP), '') <> '') THEN
        WSQL = WSQL || ' AND (' || PRCONDEMP || ')';
    IF (COALESCE(TRIM(PRCONDCOL), '') <> '') THEN
        WSQL = WSQL || ' AND (' || PRCONDCOL || ')';
    WSQL = WSQL || ' GROUP BY 1, 2, 3 ORDER BY 1, 2, 3';
    FOR EXECUTE STATEMENT WSQL INTO :BDCODEMP, :BDCODCOL, :BDREFARRE, :BDVALARRE DO
        SUSPEND;
END^

SET TERM ; ^

-- Descriptions of the pay-item classification levels (BDCLAVER "9", "9.010", "9.010.0", "9.010.0.0"),
-- which the pay-item calculator shows as the nodes of its trees.
CREATE TABLE QRH_BASE_TCLASSIFICACAO (
    BDCLAVER VARCHAR(20) NOT NULL,
    BDDESCCLA VARCHAR(100) NOT NULL,
    CONSTRAINT PK_QRH_BASE_TCLASSIFICACAO PRIMARY KEY (BDCLAVER)
);

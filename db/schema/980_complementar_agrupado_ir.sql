-- The grouped complementary run marks every payroll of a payment with the first and last months the
-- payment covers, and a payroll per service taker with its IR kind (accumulated income of earlier
-- years or income of the year) as the employee's payroll carries it. A column another file of the run
-- already added is left as it is.
SET TERM ^ ;

EXECUTE BLOCK
AS
DECLARE VARIABLE tabela VARCHAR(63);
DECLARE VARIABLE coluna VARCHAR(63);
DECLARE VARIABLE tipo VARCHAR(40);
BEGIN
    FOR SELECT t, c, d FROM (
            SELECT 'QRHF_EMP_TFOLHACOMP' AS t, 'BDREFFNINI' AS c, 'INTEGER DEFAULT 0' AS d FROM RDB$DATABASE
            UNION ALL SELECT 'QRHF_EMP_TFOLHACOMP', 'BDREFFNFIM', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'QRHF_EMP_TFOLTOMCOMP', 'BDREFFNINI', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'QRHF_EMP_TFOLTOMCOMP', 'BDREFFNFIM', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'QRHF_EMP_TFOLTOMCOMP', 'BDBASETOTAL', 'VARCHAR(5)' FROM RDB$DATABASE
            UNION ALL SELECT 'QRHF_EMP_TFOLTOMCOMP', 'BDVERCALCRRA', 'INTEGER DEFAULT 0' FROM RDB$DATABASE)
        INTO :tabela, :coluna, :tipo
    DO
        IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = :tabela AND RDB$FIELD_NAME = :coluna)) THEN
            EXECUTE STATEMENT 'ALTER TABLE ' || tabela || ' ADD ' || coluna || ' ' || tipo;
END^

SET TERM ; ^

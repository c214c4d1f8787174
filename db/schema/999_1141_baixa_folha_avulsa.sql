-- The write-off row of a one-off payroll (BDTIPOCALC 15) names its type and payment date, as the payroll
-- is keyed: a month may hold one-off payrolls of several types and dates, and each row leaves with its
-- own payroll (stored again or deleted), never with another's.

ALTER TABLE QRHF_EMP_TDADOSCALC_BAIXA ADD BDCODTCA INTEGER;

-- Rows written before the column: the type and date of the month's only one-off payroll of the
-- employee, or else of the only one of the month with the row's net pay. A row that matches no payroll,
-- or several, is left as it is, for the office to settle.
UPDATE QRHF_EMP_TDADOSCALC_BAIXA B
   SET BDCODTCA = (SELECT FIRST 1 A.BDCODTCA FROM QRHF_EMP_TFOLHAAVULSA A
                      WHERE A.BDCODEMP = B.BDCODEMP AND A.BDCODCOL = B.BDCODCOL AND A.BDREF = B.BDREFERENCIA),
       BDDATA = (SELECT FIRST 1 A.BDDATAFA FROM QRHF_EMP_TFOLHAAVULSA A
                    WHERE A.BDCODEMP = B.BDCODEMP AND A.BDCODCOL = B.BDCODCOL AND A.BDREF = B.BDREFERENCIA)
 WHERE B.BDTIPOCALC = 15 AND B.BDCODTCA IS NULL
   AND (SELECT COUNT(*) FROM QRHF_EMP_TFOLHAAVULSA A
         WHERE A.BDCODEMP = B.BDCODEMP AND A.BDCODCOL = B.BDCODCOL AND A.BDREF = B.BDREFERENCIA) = 1;
UPDATE QRHF_EMP_TDADOSCALC_BAIXA B
   SET BDCODTCA = (SELECT FIRST 1 A.BDCODTCA FROM QRHF_EMP_TFOLHAAVULSA A
                      WHERE A.BDCODEMP = B.BDCODEMP AND A.BDCODCOL = B.BDCODCOL AND A.BDREF = B.BDREFERENCIA
                        AND A.BDLIQUIDO = B.BDLIQUIDO),
       BDDATA = (SELECT FIRST 1 A.BDDATAFA FROM QRHF_EMP_TFOLHAAVULSA A
                    WHERE A.BDCODEMP = B.BDCODEMP AND A.BDCODCOL = B.BDCODCOL AND A.BDREF = B.BDREFERENCIA
                      AND A.BDLIQUIDO = B.BDLIQUIDO)
 WHERE B.BDTIPOCALC = 15 AND B.BDCODTCA IS NULL
   AND (SELECT COUNT(*) FROM QRHF_EMP_TFOLHAAVULSA A
         WHERE A.BDCODEMP = B.BDCODEMP AND A.BDCODCOL = B.BDCODCOL AND A.BDREF = B.BDREFERENCIA
           AND A.BDLIQUIDO = B.BDLIQUIDO) = 1;

CREATE INDEX IX_TDADOSCALC_BAIXA_FA ON QRHF_EMP_TDADOSCALC_BAIXA (BDCODEMP, BDCODCOL, BDTIPOCALC, BDCODTCA, BDDATA);

SET TERM ^ ;

-- A one-off payroll deleted (by a new calculation of its key, the deletion process or a single deletion)
-- takes its own write-off row: the same type and payment date; the rows of the month's other one-off
-- payrolls stay.
CREATE TRIGGER TR_TFOLHAAVULSA_EXCLUI_BAIXA FOR QRHF_EMP_TFOLHAAVULSA
ACTIVE AFTER DELETE POSITION 2
AS
BEGIN
    DELETE FROM QRHF_EMP_TDADOSCALC_BAIXA
     WHERE BDCODEMP = OLD.BDCODEMP AND BDCODCOL = OLD.BDCODCOL AND BDTIPOCALC = 15
       AND BDCODTCA = OLD.BDCODTCA AND BDDATA = OLD.BDDATAFA;
END^

SET TERM ; ^

-- The write-off row of a salary advance (BDTIPOCALC 4, dated with the advance) leaves with it: an
-- advance stored again (which deletes the earlier one of its date first) or deleted leaves one row to
-- pay, or none, and the financial module never pays the advance twice. A row written before the rows
-- carried the date leaves with any advance of its month.

SET TERM ^ ;

CREATE TRIGGER TR_TADSAL_EXCLUI_BAIXA FOR QRHF_EMP_TADSAL
ACTIVE AFTER DELETE POSITION 2
AS
BEGIN
    DELETE FROM QRHF_EMP_TDADOSCALC_BAIXA
     WHERE BDCODEMP = OLD.BDCODEMP AND BDCODCOL = OLD.BDCODCOL AND BDREFERENCIA = OLD.BDREFAD
       AND BDTIPOCALC = 4 AND (BDDATA = OLD.BDDATAAD OR BDDATA IS NULL);
END^

SET TERM ; ^

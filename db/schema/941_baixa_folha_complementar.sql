-- Automatic write-off of a complementary payroll's net pay: its setting and the account credited
-- when the net pay is written off (0 or null: none configured).
ALTER TABLE TBAIXACALCAUTO ADD BDCHAVEFC INTEGER DEFAULT 0, ADD BDCREDFC INTEGER DEFAULT 0;

SET TERM ^ ;

-- The write-off row of a complementary payroll (BDTIPOCALC 8: month in BDREFERENCIA, payment key
-- YYYYMMDD in BDREFCOMP) leaves with it, so that a recalculated payroll has one row.
CREATE TRIGGER TR_TFOLHACOMP_EXCLUI_BAIXA FOR QRHF_EMP_TFOLHACOMP
ACTIVE AFTER DELETE POSITION 1
AS
BEGIN
    DELETE FROM QRHF_EMP_TDADOSCALC_BAIXA
     WHERE BDCODEMP = OLD.BDCODEMP AND BDCODCOL = OLD.BDCODCOL AND BDREFERENCIA = OLD.BDREFFN
       AND BDREFCOMP = OLD.BDREFFC AND BDTIPOCALC = 8;
END^

SET TERM ; ^

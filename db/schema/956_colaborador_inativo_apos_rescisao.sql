-- The contract in the session's month: inactive ("TRUE") only in the months after the one of its
-- termination. The month of the termination is still a month the employee worked: its differences
-- (a complementary payroll of that month) are still paid.
CREATE OR ALTER VIEW VW_QRH_EMP_TCOLCON_REF (BDCODEMP, BDCODCOL, BDINATIVO, BDUTILIZADESCSIMPLIFICADO) AS
SELECT C.BDCODEMP, C.BDCODCOL,
       IIF(EXISTS (SELECT 1 FROM QRH_EMP_TRESCISAO R
                    WHERE R.BDCODEMP = C.BDCODEMP AND R.BDCODCOL = C.BDCODCOL
                      AND COALESCE(R.BDREFRESCISAO, EXTRACT(YEAR FROM R.BDDATARESCISAO) * 100 +
                                   EXTRACT(MONTH FROM R.BDDATARESCISAO)) < COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER),
                                                      999999)), 'TRUE', 'FALSE'),
       C.BDUTILIZADESCSIMPLIFICADO
  FROM QRH_EMP_TCOLCON C;

-- The employee's cost centre (or service taker) of his newest allocation, the first order when the
-- payroll is split: one row per employee, which the calculation grid reads to find the formula of a pay
-- item that came from his cost centre.
CREATE VIEW VW_QRHF_EMP_TPREPFN_ATU (BDCODEMP, BDCODCOL, BDCODCENTRO, BDCODTPCC) AS
SELECT P.BDCODEMP, P.BDCODCOL, P.BDCODCENTRO, P.BDCODTPCC
  FROM QRHF_EMP_TPREPFN P
 WHERE P.BDREFENTRADA = (SELECT MAX(Q.BDREFENTRADA) FROM QRHF_EMP_TPREPFN Q
                          WHERE Q.BDCODEMP = P.BDCODEMP AND Q.BDCODCOL = P.BDCODCOL)
   AND P.BDORDEM = (SELECT MIN(Q.BDORDEM) FROM QRHF_EMP_TPREPFN Q
                     WHERE Q.BDCODEMP = P.BDCODEMP AND Q.BDCODCOL = P.BDCODCOL
                       AND Q.BDREFENTRADA = P.BDREFENTRADA);

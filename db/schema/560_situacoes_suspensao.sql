-- A situation kind that suspends the contract (an agreement of suspension under Lei 14.020/2020):
--   BDSUSPENSAO  "TRUE": while it touches a month, the month's IR base may stay negative and so
--                lessen what the other employments' income is taxed on
ALTER TABLE QRH_BASE_TPREPSIT ADD BDSUSPENSAO VARCHAR(5) DEFAULT 'FALSE';

-- The employees' situations that matter to the taxes of a month: integral INSS or suspension.
CREATE OR ALTER VIEW VW_QRH_EMP_TSITCOL_IMPOSTOS (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT,
                                                  BDINSSINTSIT, BDSUSPENSAO) AS
SELECT S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, P.BDINSSINTSIT, P.BDSUSPENSAO
  FROM QRH_EMP_TSITCOL S
  JOIN QRH_BASE_TPREPSIT P ON (P.BDCODSIT = S.BDCODSIT)
 WHERE P.BDINSSINTSIT = 'TRUE' OR P.BDSUSPENSAO = 'TRUE';

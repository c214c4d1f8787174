-- Union values by reference, the agreements of reduction and suspension of the working hours as the
-- stability at termination counts them, and the dependants of the health plan.

-- The union's salary floor, guaranteed minimum salary, base of the additionals and night percentage,
-- applying from the month BDREFST of its row on (a null floor: the union's registered one).
ALTER TABLE QRH_BASE_TSINDTREF ADD BDPISOSALST NUMERIC(18,4), ADD BDSALMINGARST NUMERIC(18,4),
    ADD BDBASEADICST NUMERIC(18,4), ADD BDPERADICNOTST NUMERIC(18,4);

-- The contract's own night percentage (0: the union's).
ALTER TABLE QRH_EMP_TCOLCON ADD BDPERCADICNOTURNO NUMERIC(18,4) DEFAULT 0;

-- An agreement suspends the contract (BDSUSPENSAO) or reduces the hours; BDDIASREDSUSP are its days of
-- reduction or suspension, BDDIASACORDOINI the days first agreed.
ALTER TABLE QRH_EMP_TREDUCAOCOL ADD BDSUSPENSAO VARCHAR(5) DEFAULT 'FALSE', ADD BDDIASREDSUSP INTEGER DEFAULT 0,
    ADD BDDIASACORDOINI INTEGER DEFAULT 0;

-- A dependant covered by the employee's health plan.
ALTER TABLE QRH_EMP_TDEP ADD BDPLANOSAUDEDPN VARCHAR(5) DEFAULT 'FALSE';

-- The base salary of each contract in force in the session's reference month (W_ANOMES; today without
-- it): its latest raise in effect by the month's last day, else the registered salary.
CREATE VIEW VW_QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDSALBASECOL) AS
SELECT C.BDCODEMP, C.BDCODCOL,
       COALESCE((SELECT FIRST 1 H.BDSALBASEHAUM FROM QRH_EMP_THIST_AUM H
                 WHERE H.BDCODEMP = C.BDCODEMP AND H.BDCODCOL = C.BDCODCOL AND H.BDDATAEFEITOHAUM <= COALESCE(
                     DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(
                         (CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER) / 100) || '-' ||
                         MOD(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER), 100) || '-01' AS DATE))),
                     CURRENT_DATE)
                 ORDER BY H.BDDATAEFEITOHAUM DESC, H.BDDATAHAUM DESC), C.BDSALCOL)
FROM QRH_EMP_TCOLCON C;

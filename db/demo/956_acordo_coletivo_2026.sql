-- The collective agreement signed on 02/03/2026: a raise of 5 % on the salaries in force, with effect
-- from 01/2026, whose differences of 01/2026 and 02/2026 are paid by complementary payrolls. The raise
-- itself enters the salary history when the clerk registers it, after the months were paid (the demo
-- does it before the complementary payrolls).
INSERT INTO QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV, BDDTEFACCONV, BDDTEFACCONVFIM, BDPAGAMENTO)
    VALUES (1, 1, DATE '2026-03-02', DATE '2026-01-01', DATE '2026-02-28', 1);

-- Every earning and discount of the demo's monthly payroll (class 0) pays in a complementary payroll
-- only its difference to what the month's payrolls paid, reference and value: an hour item is not paid
-- again for the hours already paid, only at the raised rate. Aside: alimony shares, and the paid rest
-- (DSR, class 0.005), whose formula takes the items it rests on as already reduced: its value is then
-- a difference itself.
UPDATE QRH_BASE_TVERBAS SET BDDEDFORMREFVER = 'TRUE', BDDEDFORMVALVER = 'TRUE'
    WHERE BDCLAVER STARTING WITH '0.' AND BDCLAVER NOT STARTING WITH '0.601' AND BDCLAVER NOT STARTING WITH '0.005';

-- The family allowance (class 9.050) is one quota a child a month (Lei 8.213/1991 art. 66): a complementary
-- payroll of the month pays only what the month's remuneration raised owes beyond the quotas paid.
UPDATE QRH_BASE_TVERBAS SET BDDEDFORMREFVER = 'TRUE', BDDEDFORMVALVER = 'TRUE'
    WHERE BDCLAVER STARTING WITH '9.050';

-- The vacation a termination indemnifies (vested, doubled and proportional, with their averages and
-- thirds, classes 7.010, 7.012 and 7.030 to 7.033) is paid by a complementary payroll of the termination's
-- month as the difference too: the days already paid are not paid again, only the raise on them.
UPDATE QRH_BASE_TVERBAS SET BDDEDFORMREFVER = 'TRUE', BDDEDFORMVALVER = 'TRUE'
    WHERE BDCLAVER STARTING WITH '7.010' OR BDCLAVER STARTING WITH '7.012' OR BDCLAVER STARTING WITH '7.030'
       OR BDCLAVER STARTING WITH '7.031' OR BDCLAVER STARTING WITH '7.032' OR BDCLAVER STARTING WITH '7.033';

-- The taxes of a vacation paid in the month (class 9.010.0.2, 9.010.1.2) are, like the vacation pay shown
-- beside them (class 0.1), information of the vacation's own receipt, which withheld them: a
-- complementary payroll of the month shows only what changed of them, base, rate and tax.
UPDATE QRH_BASE_TVERBAS SET BDDEDFORMREFAUXVER = 'TRUE', BDDEDFORMREFVER = 'TRUE', BDDEDFORMVALVER = 'TRUE'
    WHERE BDCLAVER STARTING WITH '9.010.0.2' OR BDCLAVER STARTING WITH '9.010.1.2';

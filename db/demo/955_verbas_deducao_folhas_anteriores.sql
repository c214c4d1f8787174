-- The demo's salary items are paid by a complementary payroll as the difference to what was paid.
UPDATE QRH_BASE_TVERBAS SET BDDEDFORMREFAUXVER = 'TRUE', BDDEDFORMREFVER = 'TRUE', BDDEDFORMVALVER = 'TRUE'
    WHERE BDCLAVER STARTING WITH '0.001';

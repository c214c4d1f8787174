-- The vacation items counted in days (the days enjoyed, the cash allowance's days, the doubled days, and
-- the averages paid over them) show, in each payroll month the vacation touches, that month's own days:
-- the reference is of the whole vacation, and each month takes its share of it as of the value.
UPDATE QRH_BASE_TVERBAS SET BDDEDFORMREFVER = 'TRUE'
    WHERE BDCLAVER STARTING WITH '3.' AND BDFORMREFVER STARTING WITH 'diascalc';

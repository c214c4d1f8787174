-- The write-off row of a stored intermittent payroll (BDTIPOCALC 6 per employee, 7 per service taker)
-- names the convocation it pays: an employee has one row per convocation of the month.
ALTER TABLE QRHF_EMP_TDADOSCALC_BAIXA ADD BDCODCONTTI INTEGER;

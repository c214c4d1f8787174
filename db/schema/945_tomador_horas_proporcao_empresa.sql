-- The proportion basis of the cost sharing among service takers.
-- BDPROPTOMEMP (company parameter): 0, the month's time of an employee with a leave or other situation
-- is the time of his taker rows; 1, the whole month's time (his first taker row counted from the month's
-- first day), so that the days before his first row count in the divisor of his shares.
-- BDLANCHORAS, BDLANCDSR (taker row): the hours worked and the paid-rest-day hours launched for the taker
-- in the month; when a row of the employee has launched hours, his items are shared by them instead of
-- by the days of the rows.

ALTER TABLE QRHF_BASE_TEMPCALC ADD BDPROPTOMEMP INTEGER DEFAULT 0;

ALTER TABLE QRHF_EMP_TPREPFN ADD BDLANCHORAS NUMERIC(18,2) DEFAULT 0, ADD BDLANCDSR NUMERIC(18,2) DEFAULT 0;

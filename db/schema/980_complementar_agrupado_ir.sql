-- The grouped complementary run marks every payroll of a payment with the first and last months the
-- payment covers, and a payroll per service taker with its IR kind (accumulated income of earlier
-- years or income of the year) as the employee's payroll carries it.
ALTER TABLE QRHF_EMP_TFOLHACOMP ADD BDREFFNINI INTEGER, ADD BDREFFNFIM INTEGER;
ALTER TABLE QRHF_EMP_TFOLTOMCOMP ADD BDREFFNINI INTEGER, ADD BDREFFNFIM INTEGER,
    ADD BDBASETOTAL VARCHAR(5), ADD BDVERCALCRRA INTEGER DEFAULT 0;

-- What the item detail rows of the normal payroll read of the complementary payrolls paid with it.

-- A complementary payroll's net pay and collective agreement (the normal-payroll month it is paid
-- with, BDREFVINCFN, is added with the searches).
ALTER TABLE QRHF_EMP_TFOLHACOMP ADD BDLIQUIDO NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRHF_EMP_TFOLHACOMP ADD BDCODACCONV INTEGER DEFAULT 0;

-- The complementary payroll per service taker: its net pay and collective agreement.
ALTER TABLE QRHF_EMP_TFOLTOMCOMP ADD BDLIQUIDO NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRHF_EMP_TFOLTOMCOMP ADD BDCODACCONV INTEGER DEFAULT 0;

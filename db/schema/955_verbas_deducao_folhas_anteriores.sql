-- Which parts of a pay item a complementary payroll pays as a difference: "TRUE" on the auxiliary
-- reference, the reference or the value takes off what the month's earlier payrolls already paid for
-- that part; "FALSE" pays the part whole again.
ALTER TABLE QRH_BASE_TVERBAS
    ADD BDDEDFORMREFAUXVER VARCHAR(5) DEFAULT 'FALSE', ADD BDDEDFORMREFVER VARCHAR(5) DEFAULT 'FALSE',
    ADD BDDEDFORMVALVER VARCHAR(5) DEFAULT 'FALSE';

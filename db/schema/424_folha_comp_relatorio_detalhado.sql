-- What the detailed report of the complementary payrolls reads of a convocation of intermittent
-- work: its description.
ALTER TABLE QRH_EMP_TINTERMITENTE ADD BDDESCCONTRATOTI VARCHAR(2000);

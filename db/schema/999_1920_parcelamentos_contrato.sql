-- The contract number of a payroll loan (consignado): the calculation grid names it beside the
-- instalment in the item's detail rows.
ALTER TABLE QRH_EMP_TPARCELAMENTOS ADD BDCONTRATOPAR VARCHAR(30);

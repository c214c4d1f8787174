-- The days before a vacation by which the union's agreement has it paid (BDQTDDIASANTPAG); 0 or none
-- means the law's two days.
ALTER TABLE QRH_BASE_TSINDTREF ADD BDQTDDIASANTPAG INTEGER DEFAULT 0;

-- The company lets a vacation start in the two days before a holiday or the weekly paid rest (CLT art.
-- 134 §3 forbids it): "TRUE" allows, "FALSE" (the default) refuses such a start.
ALTER TABLE QRHF_BASE_TEMPCALC ADD BDINIFERVESPERAEMP VARCHAR(5) DEFAULT 'FALSE';

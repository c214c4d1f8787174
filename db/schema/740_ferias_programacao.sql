-- The days before a vacation by which the union's agreement has it paid (BDQTDDIASANTPAG); 0 or none
-- means the law's two days.
ALTER TABLE QRH_BASE_TSINDTREF ADD BDQTDDIASANTPAG INTEGER DEFAULT 0;

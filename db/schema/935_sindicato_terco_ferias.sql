-- The union's one-third percentage of vacation pay (BDPERABFERST, 40.0000 for 40 %) from the month BDREFST
-- on, where its agreement grants more than the constitutional third; empty or 0: the third (33.3333). The
-- vacation provision records it with each period it values.
ALTER TABLE QRH_BASE_TSINDTREF ADD BDPERABFERST NUMERIC(18,4);

-- Stability rules of a union applied by the termination preparation. BDTIPOETB: 0 after a situation
-- (of group BDGRUPOSITETB; negative: any group), 1 after a workplace-safety committee mandate, 2 after
-- vacation. BDDIASETB: days of stability; BDDIASFERETB: after vacation, the stability lasts as many days
-- as the vacation taken instead.
CREATE TABLE QRH_BASE_TPREPESTAB (
    BDCODSINTRAB INTEGER NOT NULL,
    BDCODETB INTEGER NOT NULL,
    BDTIPOETB INTEGER DEFAULT 0 NOT NULL,
    BDDIASETB INTEGER DEFAULT 0,
    BDGRUPOSITETB INTEGER DEFAULT -1,
    BDDIASFERETB VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_QRH_BASE_TPREPESTAB PRIMARY KEY (BDCODSINTRAB, BDCODETB)
);

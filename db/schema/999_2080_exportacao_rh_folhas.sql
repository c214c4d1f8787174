-- What the payroll files of the export to the other HR system read beyond the payroll's own columns:
-- the birth registry of a dependant (registry office, book, entry, sheet, certificate number) as the HR
-- module keeps it, and the eSocial dependant type of each kinship code of the HR module.
ALTER TABLE QRH_EMP_TDEP ADD BDCARTDPN VARCHAR(100);
ALTER TABLE QRH_EMP_TDEP ADD BDLIVDPN VARCHAR(20);
ALTER TABLE QRH_EMP_TDEP ADD BDREGDPN VARCHAR(20);
ALTER TABLE QRH_EMP_TDEP ADD BDFOLDPN VARCHAR(20);
ALTER TABLE QRH_EMP_TDEP ADD BDMATRICULADPN VARCHAR(40);
ALTER TABLE QRH_TTIPO_DEP_ESOCIAL ADD BDCODESOCIAL INTEGER;
-- The death certificate of a termination by death and the labour-court case of a termination a court
-- decided.
ALTER TABLE QRH_EMP_TRESCISAO ADD BDNRCERTOBITO VARCHAR(40);
ALTER TABLE QRH_EMP_TRESCISAO ADD BDCHAVEINDENTIFICACAO VARCHAR(40);

#include "platform/ombrel/uSindTRefMGR.h"

namespace folha {

void TRH_COL_VINCMGR::Select_DiasAntecipados(int prCodEmp, int prCodCol, int prRef) {
    CommandText("select coalesce((select first 1 V.BDCODSINTRAB from QRH_EMP_TCOL_VINC V where V.BDCODEMP = "
                "C.BDCODEMP and V.BDCODCOL = C.BDCODCOL and V.BDREFCOL <= ? order by V.BDREFCOL desc), "
                "C.BDCODSINTRAB, 0) BDCODSINTRAB from QRH_EMP_TCOLCON C where C.BDCODEMP = ? and C.BDCODCOL = ?",
                {Variant(prRef), Variant(prCodEmp), Variant(prCodCol)});
}

void TSindTRefMGR::Select_DiasAntecipados(int prCodSind, int prRef) {
    CommandText("select first 1 BDCODSINTRAB, BDREFST, coalesce(BDQTDDIASANTPAG, 0) BDQTDDIASANTPAG from "
                "QRH_BASE_TSINDTREF where BDCODSINTRAB = ? and BDREFST <= ? order by BDREFST desc",
                {Variant(prCodSind), Variant(prRef)});
}

bool DiaTrabalhado(int, int, int prDiaDaSemana) { return prDiaDaSemana >= 2 && prDiaDaSemana <= 6; }

} // namespace folha

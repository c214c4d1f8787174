#include "payroll/vacation/uVerificaProvisao.h"

#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uRescisaoMGR.h"

#include <memory>

namespace folha::provisao {

TColaboradores DemitidosSemCalculo(TComponent *prOwner, int prRef, const std::string &prEmpresa,
                                   const std::string &prColaborador) {
    std::unique_ptr<TRescisaoMGR> t(TRescisaoMGR::CreateMgr(prOwner));
    t->Select_ProvisaoSemCalculo(prEmpresa, prColaborador, prRef);
    TColaboradores r;
    for (t->First(); !t->Eof(); t->Next())
        r.insert({t->GetCODEMP(), t->GetCODCOL()});
    return r;
}

bool ColaboradorNoCalculo(int prEmp, int prCol, int prRef) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from QRH_EMP_TCOLCON C where C.BDCODEMP = ? and C.BDCODCOL = ? and not exists "
                   "(select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL and "
                   "R.BDREFRESCISAO < ?)",
                   {Variant(prEmp), Variant(prCol), Variant(prRef)});
    return q->FN("N").AsInteger() > 0;
}

} // namespace folha::provisao

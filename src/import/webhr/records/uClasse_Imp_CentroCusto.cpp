#include "import/webhr/records/uClasse_Imp_CentroCusto.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace zubra_layout;

TClasse_Imp_CentroCusto::TClasse_Imp_CentroCusto(TComponent *prOwner, TListaClassesZubra *prLista,
                                                 TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_CentroCusto") {}

void TClasse_Imp_CentroCusto::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);                                                                                              // 0
    l.L("BDCODEMP", I);                                                                                      // 1
    l.L("BDIDCOLZUBRA", I);                                                                                  // 2
    l.L("BDCODCOL", I, 0, 0, false, l.Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"})); // 3
    l.L("", D);                                                                                              // 4
    l.L("BDREFERENCIA", I, 0, 0, false, l.Fx(F::tfrDateToRefInt, {"BDREFERENCIA"}));                         // 5
    l.L("BDCODVER", I, 0, 0, true);                                                                          // 6
    l.L("BDCODTPCC", I, 0, 0, true);                                                                         // 7
    l.L("BDREFVPFN", N, 15, 6);                                                                              // 8
    l.L("BDVALVPFN", N, 15, 6);                                                                              // 9
    l.Cauda();
    l.A("BDNOMEMP", S, 100, 0, false, l.Fx(F::tfrNomEmp, {"BDCODEMP"}));
    l.A("BDNOMCOL", S, 70, 0, false, l.Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDCOLZUBRA"}));
    l.A("BDDESCVER", S, 40, 0, false, l.Fx(F::tfrDescVerba, {"BDCODVER"}));
    // Part of the table's key, which takes no null: a centre outside the allocation is order 0.
    l.A("BDORDEM", I, 0, 0, false,
        "GetOrdemHistAloc(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCOLZUBRA>), QuotedStr(<BDCODCOL>), "
        "QuotedStr(<BDREFERENCIA>), QuotedStr(<BDCODTPCC>))");
    l.A("BDDESCENTROCUSTO", S, 50, 6, false, l.Fx(F::tfrDescCentroCusto, {"BDCODTPCC", "BDCODEMP"}));
    l.A("BDCODTIPO", I, 0, 0, true, "253");
    l.FlagJSON();
}

void TClasse_Imp_CentroCusto::CriaDao() {
    // The prepared pay items (TVerbasPrepFNMGR's table), in the import's own set: it writes the table's
    // columns only, each row replacing the one of the same key.
    auto *principal = new TDAOImportacaoZubra(this, "TVerbasPrepFNMGR", "QRHF_EMP_TVERBAPREPFN");
    FDaoPrincipal = principal;
    SetDescricaoTreeViewImportacao("Planilhas de lançamentos CC");
    principal->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDORDEM,BDCODVER,BDREFERENCIA");
}

nlohmann::ordered_json TClasse_Imp_CentroCusto::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal, {"BDCODEMP", "BDCODCOL", "BDREFERENCIA", "BDCODVER", "BDCODTPCC", "BDORDEM",
                                          "BDREFVPFN", "BDVALVPFN"});
}

// The cost-centre entry class of record code 109.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_CentroCusto>(109);
} // namespace

} // namespace folha

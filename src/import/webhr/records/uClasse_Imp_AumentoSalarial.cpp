#include "import/webhr/records/uClasse_Imp_AumentoSalarial.h"

#include "import/webhr/records/uCamposAgendamentoZubra.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_AUMENTO_SALARIALDBMGR.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace agendamento_zubra;

void TClasse_Imp_AumentoSalarial::CarregaLayout() {
    Campos c(*this);
    FPosMotivo = 9;
    using F = TTipoFormulaZubra;
    c.Inicio(I);
    c.L("", D, 0, 0, false, ""); // 4
    c.L("BDDATAAUM", Dt, 0, 0, false, c.Fx(F::tfrDataVazia, {"BDDATAAUM"}));
    c.L("BDPERCENTUAL", N, 15, 2, false, "");
    c.L("BDVALOR", N, 15, 6, false, "");
    c.L("BDTIPO", I, 0, 0, false, "");
    c.L("BDMOTIVO", S, 50, 0, true, "");
    c.L("BDFUNCAOID", I, 0, 0, true, "");
    c.Comuns();
    c.Motivo();
    c.A("BDDESCTIPO", S, 20, 0, false, c.Fx(F::tfrDescTipoAumento, {"BDTIPO"}));
    c.Json();
}

void TClasse_Imp_AumentoSalarial::CriaDao() {
    CriaDaoTemporario(TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR::CreateMgr(this, true, true), "Aumentos salariais");
}

nlohmann::ordered_json TClasse_Imp_AumentoSalarial::LinhaRevisao(TDAOFactory &p) const {
    using namespace temporario_zubra;
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"nome", p.FieldByName("BDNOMCOL").AsString()},
            {"data", Data(p, "BDDATAAUM")},
            {"percentual", Numero(p, "BDPERCENTUAL")},
            {"valor", Numero(p, "BDVALOR")},
            {"tipo", Inteiro(p, "BDTIPO")},
            {"descricao_tipo", p.FieldByName("BDDESCTIPO").AsString()},
            {"motivo", p.FieldByName("BDMOTIVO").AsString()},
            {"codigo_motivo", Inteiro(p, "BDCODMAS")}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_AumentoSalarial>(51);
} // namespace

} // namespace folha

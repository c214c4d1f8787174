#include "import/webhr/records/uClasse_Imp_AlteracaoFuncao.h"

#include "import/webhr/records/uCamposAgendamentoZubra.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_FUNCAODBMGR.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace agendamento_zubra;

void TClasse_Imp_AlteracaoFuncao::CarregaLayout() {
    Campos c(*this);
    FPosMotivo = 5;
    using F = TTipoFormulaZubra;
    c.Inicio(D); // no unread position 4: the date follows the employee
    c.L("BDDATACOL", Dt, 0, 0, false, c.Fx(F::tfrDataVazia, {"BDDATACOL"}));
    c.L("BDMOTIVO", S, 50, 0, true, "");
    c.L("BDCODTFUC", I, 0, 0, true, "");
    c.Comuns();
    c.Motivo();
    c.A("BDDESCFUNCAO", S, 50, 0, false, c.Fx(F::tfrDescFuncao, {"BDCODEMP", "BDCODTFUC"}));
    c.Json();
    c.A("BDCODPLAFUC", I, 0, 0, true, c.Fx(F::tfrCodPlanoFuncao, {"BDCODEMP"}));
}

void TClasse_Imp_AlteracaoFuncao::CriaDao() {
    CriaDaoTemporario(TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR::CreateMgr(this, true, true), "Alterações de função");
}

nlohmann::ordered_json TClasse_Imp_AlteracaoFuncao::LinhaRevisao(TDAOFactory &p) const {
    using namespace temporario_zubra;
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"nome", p.FieldByName("BDNOMCOL").AsString()},
            {"data", Data(p, "BDDATACOL")},
            {"plano", Inteiro(p, "BDCODPLAFUC")},
            {"funcao", Inteiro(p, "BDCODTFUC")},
            {"descricao", p.FieldByName("BDDESCFUNCAO").AsString()},
            {"motivo", p.FieldByName("BDMOTIVO").AsString()},
            {"codigo_motivo", Inteiro(p, "BDCODMAS")}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_AlteracaoFuncao>(52);
} // namespace

} // namespace folha

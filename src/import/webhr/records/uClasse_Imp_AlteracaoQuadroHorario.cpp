#include "import/webhr/records/uClasse_Imp_AlteracaoQuadroHorario.h"

#include "import/webhr/records/uCamposAgendamentoZubra.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_QHDBMGR.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace agendamento_zubra;

void TClasse_Imp_AlteracaoQuadroHorario::CarregaLayout() {
    Campos c(*this);
    FPosMotivo = 5;
    using F = TTipoFormulaZubra;
    c.Inicio(D); // no unread position 4: the date follows the employee
    c.L("BDDATACOL", Dt, 0, 0, false, c.Fx(F::tfrDataVazia, {"BDDATACOL"}));
    c.L("BDMOTIVO", S, 50, 0, true, "");
    c.L("BDCODQH", I, 0, 0, true, "");
    c.L("BDINDHORARIONOT", I, 0, 0, true, c.Fx(F::tfrIndicativoNoturno, {"BDINDHORARIONOT"}));
    c.L("BDREGJORTRAB", I, 0, 0, true, "<BDREGJORTRAB> - 1");
    c.L("BDTIPOJORNADA", I, 0, 0, true, c.Fx(F::tfrTipoJornada, {"BDTIPOJORNADA"}));
    // read from the line's own texts, not from the converted values
    c.L("BDTIPOESCALA", I, 0, 0, true, c.Fx(F::tfrTipoEscala, {"BDTIPOJORNADA", "BDTIPOESCALA"}));
    c.A("BDCODPQUA", I, 0, 0, true, c.Fx(F::tfrCodPlanoQH, {"BDCODEMP"}));
    c.Comuns();
    c.Motivo();
    c.A("BDDESCQH", S, 50, 0, true, c.Fx(F::tfrDescQuadroHorario, {"BDCODEMP", "BDCODQH"}));
    c.Json();
    c.A("BDDESCREGJORTRAB", S, 70, 0, false, c.Fx(F::tfrDescRegJorTrabalho, {"BDREGJORTRAB"}));
}

void TClasse_Imp_AlteracaoQuadroHorario::CriaDao() {
    CriaDaoTemporario(TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR::CreateMgr(this, true, true), "Alterações de quadro de horário");
}

nlohmann::ordered_json TClasse_Imp_AlteracaoQuadroHorario::LinhaRevisao(TDAOFactory &p) const {
    using namespace temporario_zubra;
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"nome", p.FieldByName("BDNOMCOL").AsString()},
            {"data", Data(p, "BDDATACOL")},
            {"plano", Inteiro(p, "BDCODPQUA")},
            {"horario", Inteiro(p, "BDCODQH")},
            {"descricao", p.FieldByName("BDDESCQH").AsString()},
            {"noturno", Inteiro(p, "BDINDHORARIONOT")},
            {"regime", Inteiro(p, "BDREGJORTRAB")},
            {"descricao_regime", p.FieldByName("BDDESCREGJORTRAB").AsString()},
            {"tipo_jornada", Inteiro(p, "BDTIPOJORNADA")},
            {"tipo_escala", Inteiro(p, "BDTIPOESCALA")},
            {"motivo", p.FieldByName("BDMOTIVO").AsString()},
            {"codigo_motivo", Inteiro(p, "BDCODMAS")}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_AlteracaoQuadroHorario>(53);
} // namespace

} // namespace folha

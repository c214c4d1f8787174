#include "import/webhr/records/uAgendadosZubra.h"

#include "import/webhr/records/uQRHF_EMP_ZUBRA_13SALARIODBMGR.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_FUNCAODBMGR.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_QHDBMGR.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_AUMENTO_SALARIALDBMGR.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_PERIODO_FERIASDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <functional>
#include <memory>

namespace folha {

using Json = nlohmann::ordered_json;
using namespace temporario_zubra;

const std::vector<std::string> &TiposAgendadosZubra() {
    static const std::vector<std::string> tipos{"ferias", "13", "adiantamento-13", "aumento", "funcao", "horario"};
    return tipos;
}

namespace {

Json Ferias(TDAOFactory &p) {
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"inicio", Data(p, "BDDATAINIPERGOZOFE")},
            {"fim", Data(p, "BDDATAFIMPERGOZOFE")},
            {"dias", Inteiro(p, "BDQDEDIASGOZO")},
            {"abono", Inteiro(p, "BDQDEDIASABONO")},
            {"competencia_abono", Inteiro(p, "BDREFABONO")},
            {"aquisitivo_inicio", Trim(p.FieldByName("BDINIPERAQUIS").AsString())},
            {"aquisitivo_fim", Trim(p.FieldByName("BDFIMPERAQUIS").AsString())},
            {"saldo", Numero(p, "BDSALDO")},
            {"adiantamento_13", Trim(p.FieldByName("BDCALCADI13SAL").AsString()) == "TRUE"},
            {"inconsistente", Inteiro(p, "BDINCONSISTENTE") != 0}};
}

Json DecimoTerceiro(TDAOFactory &p) {
    return {{"empresa", Inteiro(p, "BDCODEMP")},       {"colaborador", Inteiro(p, "BDCODCOL")},
            {"competencia", Inteiro(p, "BDREF13")},    {"proporcao", Inteiro(p, "BDPROPORC13")},
            {"percentual", Numero(p, "BDPERCENTUAL")}, {"inconsistente", Inteiro(p, "BDINCONSISTENTE") != 0}};
}

Json Aumento(TDAOFactory &p) {
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"data", Data(p, "BDDATAAUM")},
            {"percentual", Numero(p, "BDPERCENTUAL")},
            {"valor", Numero(p, "BDVALOR")},
            {"tipo", Inteiro(p, "BDTIPO")},
            {"motivo", Trim(p.FieldByName("BDMOTIVO").AsString())},
            {"codigo_motivo", Inteiro(p, "BDCODMAS")},
            {"inconsistente", Inteiro(p, "BDINCONSISTENTE") != 0}};
}

Json Funcao(TDAOFactory &p) {
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"data", Data(p, "BDDATACOL")},
            {"plano", Inteiro(p, "BDCODPLAFUC")},
            {"funcao", Inteiro(p, "BDCODTFUC")},
            {"codigo_motivo", Inteiro(p, "BDCODMAS")},
            {"inconsistente", Inteiro(p, "BDINCONSISTENTE") != 0}};
}

Json Horario(TDAOFactory &p) {
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"data", Data(p, "BDDATACOL")},
            {"plano", Inteiro(p, "BDCODPQUA")},
            {"horario", Inteiro(p, "BDCODQH")},
            {"noturno", Inteiro(p, "BDINDHORARIONOT")},
            {"regime", Inteiro(p, "BDREGJORTRAB")},
            {"tipo_jornada", Inteiro(p, "BDTIPOJORNADA")},
            {"tipo_escala", Inteiro(p, "BDTIPOESCALA")},
            {"codigo_motivo", Inteiro(p, "BDCODMAS")},
            {"inconsistente", Inteiro(p, "BDINCONSISTENTE") != 0}};
}

} // namespace

Json AgendadosZubra(const std::string &prTipo, int prEmpresa) {
    std::unique_ptr<TTemporarioZubraMGR> mgr;
    std::function<Json(TDAOFactory &)> linha;
    if (prTipo == "ferias") {
        mgr.reset(TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR::CreateMgr(nullptr, false, false));
        mgr->CarregaDadosTemporarioZubra();
        linha = Ferias;
    } else if (prTipo == "13" || prTipo == "adiantamento-13") {
        auto *m = TQRHF_EMP_ZUBRA_13SALARIOMGR::CreateMgr(nullptr, false, false);
        mgr.reset(m);
        m->CarregaDadosTemporarioZubra(prTipo == "13" ? 1 : 0);
        linha = DecimoTerceiro;
    } else if (prTipo == "aumento") {
        mgr.reset(TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR::CreateMgr(nullptr, false, false));
        mgr->CarregaDadosTemporarioZubra();
        linha = Aumento;
    } else if (prTipo == "funcao") {
        mgr.reset(TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR::CreateMgr(nullptr, false, false));
        mgr->CarregaDadosTemporarioZubra();
        linha = Funcao;
    } else if (prTipo == "horario") {
        mgr.reset(TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR::CreateMgr(nullptr, false, false));
        mgr->CarregaDadosTemporarioZubra();
        linha = Horario;
    } else {
        std::string tipos;
        for (const std::string &t : TiposAgendadosZubra())
            tipos += (tipos.empty() ? "" : ", ") + t;
        throw EDadosInvalidos("Tipo de agendamento desconhecido: " + prTipo + " (use " + tipos + ")");
    }
    Json linhas = Json::array();
    for (mgr->First(); !mgr->Eof(); mgr->Next())
        if (prEmpresa == 0 || mgr->CodEmpLinha() == prEmpresa)
            linhas.push_back(linha(*mgr));
    return Json{{"tipo", prTipo}, {"linhas", linhas}};
}

} // namespace folha

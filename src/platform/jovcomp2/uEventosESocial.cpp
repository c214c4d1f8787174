#include "platform/jovcomp2/uEventosESocial.h"

#include "platform/Variant.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

void RegistraExclusao(int prCodEmp, int prCodCol, int prRef, const char *prEvento, const Variant &prIdDemonstrativo,
                      const Variant &prTipoCalculo, const Variant &prTipoEvento) {
    TConexao &con = *ConexaoAtual();
    const int64_t chave = con.GenId("GEN_QRH_ESOCIAL_EXCLUSOES");
    con.Execute("insert into QRH_ESOCIAL_EXCLUSOES (BDCHAVE, BDCODEMP, BDCODCOL, BDREF, BDEVENTO, "
                "BDIDDEMONSTRATIVO, BDTIPOCALCULO, BDTIPOEVT) values (?, ?, ?, ?, ?, ?, ?, ?)",
                {Variant(chave), Variant(prCodEmp), Variant(prCodCol), Variant(prRef), Variant(std::string(prEvento)),
                 prIdDemonstrativo, prTipoCalculo, prTipoEvento});
}

} // namespace

int ContaExclusoesESocial() {
    return ConexaoAtual()->Query("select count(*) from QRH_ESOCIAL_EXCLUSOES").rows.at(0).at(0).AsInteger();
}

void TevtPadraoJOV::ExecuteExclusaoRemun(const std::string &prIdDemonstrativo, int prTipoCalculo, int prReferencia,
                                         int prTipoEvento) {
    RegistraExclusao(FCodigoEmpresa, FCodigoColaborador, prReferencia, "S-1200", Variant(prIdDemonstrativo),
                     Variant(prTipoCalculo), Variant(prTipoEvento));
    if (FMostrarMensagemFechamento && !FApresentouMensagemFechamento) {
        DlgInfOk("Foram registradas exclusões de eventos de remuneração no eSocial: envie-as e feche de novo os "
                 "eventos periódicos do mês.");
        FApresentouMensagemFechamento = true;
    }
}

void TevtExclusaoTolvo::ExecuteDesligamento() {
    RegistraExclusao(FCodigoEmpresa, FCodigoColaborador, FReferencia, "S-2299", Variant(), Variant(), Variant());
}

bool TevtAfastTempTolvo::ExecuteColCon_Terc(bool prTerceiro) {
    if (FCodigoEmpresa <= 0 || FCodigoColaborador <= 0 || FDataEvento.IsNull()) {
        if (FInconformidade)
            FInconformidade->Add_Atencao("Empresa: " + std::to_string(FCodigoEmpresa) + ", Colaborador: " +
                                         std::to_string(FCodigoColaborador) +
                                         ". Afastamento sem data de início: o evento S-2230 não foi gerado.");
        return false;
    }
    ConexaoAtual()->Execute("update or insert into QRH_ESOCIAL_AFASTAMENTOS (BDCODEMP, BDCODCOL, BDDATAEVENTO, "
                            "BDEVENTO, BDMOTIVO, BDTERCEIRO, BDORIGEM, BDDATAREGISTRO) values (?, ?, ?, 'S-2230', "
                            "'15', ?, ?, current_timestamp) matching (BDCODEMP, BDCODCOL, BDDATAEVENTO, BDEVENTO)",
                            {Variant(FCodigoEmpresa), Variant(FCodigoColaborador), Variant(FDataEvento),
                             Variant(std::string(prTerceiro ? "TRUE" : "FALSE")), Variant(FOrigem)});
    return true;
}

bool TevtFechaEvPerTolvo::EstaFechado(TComponent *, int prCodEmp, int prReferencia, bool prAnual) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select count(*) from QRH_ESOCIAL_FECHAMENTO where BDCODEMP = ? and BDREF = ? and "
        "BDANUAL = ?",
        {Variant(prCodEmp), Variant(prReferencia), Variant(std::string(prAnual ? "TRUE" : "FALSE"))});
    return !r.rows.empty() && r.rows[0][0].AsInteger() > 0;
}

} // namespace folha

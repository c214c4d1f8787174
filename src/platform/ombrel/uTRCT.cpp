#include "platform/ombrel/uTRCT.h"

#include "platform/Exceptions.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace folha {

namespace {
std::string Num(int v) { return std::to_string(v); }
std::string Din(Currency v) { return v.ToString(2); }
} // namespace

TTRCT::TTRCT() : FDoc(std::make_unique<pugi::xml_document>()) {}
TTRCT::~TTRCT() = default;

void TTRCT::NovoArquivo(const std::string &prTipo) {
    FDoc->reset();
    FSalario.reset();
    FDecimo.reset();
    pugi::xml_node decl = FDoc->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node raiz = FDoc->append_child("HomologNet");
    raiz.append_attribute("versao") = FVersao.c_str();
    raiz.append_attribute("arquivo") = prTipo.c_str();
}

pugi::xml_node TTRCT::Raiz() {
    pugi::xml_node raiz = FDoc->child("HomologNet");
    if (!raiz)
        NovoArquivo("Empregador");
    return FDoc->child("HomologNet");
}

pugi::xml_node TTRCT::Secao(const char *prNome) {
    pugi::xml_node s = Raiz().child(prNome);
    return s ? s : Raiz().append_child(prNome);
}

pugi::xml_node TTRCT::Financeiro() { return Secao("Financeiro"); }

pugi::xml_node TTRCT::DestinoRubrica() {
    if (FSalario && *FSalario)
        return *FSalario;
    // Rubrics without a salary entry (an employee paid by special hourly rates has none).
    pugi::xml_node r = Financeiro().child("Rubricas");
    return r ? r : Financeiro().append_child("Rubricas");
}

void TTRCT::Elemento(pugi::xml_node prPai, const char *prNome, const TCampos &prCampos) {
    pugi::xml_node e = prPai.append_child(prNome);
    for (const auto &[nome, valor] : prCampos)
        e.append_child(nome).text().set(valor.c_str());
}

void TTRCT::AddDadosIniciais(int prDescansoSemanal, int prSabado) {
    Elemento(Raiz(), "DadosIniciais",
             {{"TPDescansoSemanalIndenizado", Num(prDescansoSemanal)}, {"TPSabadoIndenizado", Num(prSabado)}});
}

void TTRCT::AddFormaCalculo(int prNRDuracaoAvisoPrevio, int prTPCalculoMediasVariaveisDecimoTerceiro,
                            int prTPDecimoTerceiro, int prNRDecimoTerceiroUltimosMesesQuantidade,
                            int prNRDecimoTerceiroUltimosMesesMaiores, int prTPCalculoMediasVariaveisFerias,
                            int prTPFerias, int prNRFeriasUltimosMesesQuantidade, int prNRFeriasUltimosMesesMaiores,
                            int prTPCalculoMediasVariaveisAvisoPrevio, int prNRAvisoPrevioUltimosMesesQuantidade,
                            int prNRAvisoPrevioUltimosMesesMaiores) {
    Elemento(Raiz(), "FormaCalculo",
             {{"NRDuracaoAvisoPrevio", Num(prNRDuracaoAvisoPrevio)},
              {"TPCalculoMediasVariaveisDecimoTerceiro", Num(prTPCalculoMediasVariaveisDecimoTerceiro)},
              {"TPDecimoTerceiro", Num(prTPDecimoTerceiro)},
              {"NRDecimoTerceiroUltimosMesesQuantidade", Num(prNRDecimoTerceiroUltimosMesesQuantidade)},
              {"NRDecimoTerceiroUltimosMesesMaiores", Num(prNRDecimoTerceiroUltimosMesesMaiores)},
              {"TPCalculoMediasVariaveisFerias", Num(prTPCalculoMediasVariaveisFerias)},
              {"TPFerias", Num(prTPFerias)},
              {"NRFeriasUltimosMesesQuantidade", Num(prNRFeriasUltimosMesesQuantidade)},
              {"NRFeriasUltimosMesesMaiores", Num(prNRFeriasUltimosMesesMaiores)},
              {"TPCalculoMediasVariaveisAvisoPrevio", Num(prTPCalculoMediasVariaveisAvisoPrevio)},
              {"NRAvisoPrevioUltimosMesesQuantidade", Num(prNRAvisoPrevioUltimosMesesQuantidade)},
              {"NRAvisoPrevioUltimosMesesMaiores", Num(prNRAvisoPrevioUltimosMesesMaiores)}});
}

void TTRCT::AddEmpregador(const std::string &prTPInscricao, const std::string &prTPInscricaoTomadorObra,
                          const std::string &prNORazaoSocial, const std::string &prNRCnpjCei,
                          const std::string &prNRCnpjEspCees, const std::string &prNRCodigoSindicalEspCees,
                          const std::string &prNRCnpjCeiTomadorObra, const std::string &prCnae) {
    Elemento(Raiz(), "Empregador",
             {{"TPInscricao", prTPInscricao},
              {"TPInscricaoTomadorObra", prTPInscricaoTomadorObra},
              {"NORazaoSocial", prNORazaoSocial},
              {"NRCnpjCei", prNRCnpjCei},
              {"NRCnpjEspCees", prNRCnpjEspCees},
              {"NRCodigoSindicalEspCees", prNRCodigoSindicalEspCees},
              {"NRCnpjCeiTomadorObra", prNRCnpjCeiTomadorObra},
              {"Cnae", prCnae}});
}

void TTRCT::AddEnderecoEmpregador(const std::string &prNRCep, const std::string &prEDLogradouro,
                                  const std::string &prNREndereco, const std::string &prDSComplemento,
                                  const std::string &prNOBairro, const std::string &prNOMunicipio,
                                  const std::string &prSGUF) {
    AddEndereco("Empregador", prNRCep, prEDLogradouro, prNREndereco, prDSComplemento, prNOBairro, prNOMunicipio,
                prSGUF);
}

void TTRCT::AddEmpregado(const std::string &prNRPisPasep, const std::string &prNRCpf, const std::string &prNOEmpregado,
                         const std::string &prDTNascimento, const std::string &prNOMae) {
    Elemento(Raiz(), "Empregado",
             {{"NRPisPasep", prNRPisPasep},
              {"NRCpf", prNRCpf},
              {"NOEmpregado", prNOEmpregado},
              {"DTNascimento", prDTNascimento},
              {"NOMae", prNOMae}});
}

void TTRCT::AddEnderecoEmpregado(const std::string &prNRCep, const std::string &prEDLogradouro,
                                 const std::string &prNREndereco, const std::string &prDSComplemento,
                                 const std::string &prNOBairro, const std::string &prNOMunicipio,
                                 const std::string &prSGUF) {
    AddEndereco("Empregado", prNRCep, prEDLogradouro, prNREndereco, prDSComplemento, prNOBairro, prNOMunicipio, prSGUF);
}

// The employer's and the employee's addresses have one layout, each under its own section.
void TTRCT::AddEndereco(const char *prSecao, const std::string &prNRCep, const std::string &prEDLogradouro,
                        const std::string &prNREndereco, const std::string &prDSComplemento,
                        const std::string &prNOBairro, const std::string &prNOMunicipio, const std::string &prSGUF) {
    Elemento(Secao(prSecao), "Endereco",
             {{"NRCep", prNRCep},
              {"EDLogradouro", prEDLogradouro},
              {"NREndereco", prNREndereco},
              {"DSComplemento", prDSComplemento},
              {"NOBairro", prNOBairro},
              {"NOMunicipio", prNOMunicipio},
              {"SGUF", prSGUF}});
}

void TTRCT::AddEmpregadoCTPS(const std::string &prNRCtps, const std::string &prNRSerieCTPS,
                             const std::string &prSGUfCtps) {
    Elemento(Secao("Empregado"), "CTPS",
             {{"NRCtps", prNRCtps}, {"NRSerieCTPS", prNRSerieCTPS}, {"SGUfCtps", prSGUfCtps}});
}

void TTRCT::AddContrato(const std::string &prNRCbo, const std::string &prNRCnpjEslCees,
                        const std::string &prNRCodicoSindicalEslCees, const std::string &prDTBaseCategoriaProfissional,
                        const std::string &prDTAdmissao, const std::string &prNRTrabalhoSemanal,
                        const std::string &prDTAvisoPrevio, const std::string &prDTAfastamento,
                        const std::string &prTPCausaAfastamento, const std::string &prTPContratoTrabalho,
                        const std::string &prTPComprovacaoEmpregoDuranteAvisoPrevio,
                        const std::string &prTPEmpregadoDispensadoAvisoPrevio, Currency prPCPensaoAlimenticiaTRCT,
                        Currency prPCPensaoAlimenticiaFGTS, const std::string &prTPCategoriaTrabalhador,
                        const std::string &prNRDependentesIR, const std::string &prNRDependentesSalarioFamilia,
                        const std::string &prDTTerminoContratoPrazoDeterminado,
                        const std::string &prTPContratoTempoParcial, const std::string &prTPTrabalhador,
                        const std::string &prDTQuitacaoRescisao) {
    Elemento(Raiz(), "Contrato",
             {{"NRCbo", prNRCbo},
              {"NRCnpjEslCees", prNRCnpjEslCees},
              {"NRCodicoSindicalEslCees", prNRCodicoSindicalEslCees},
              {"DTBaseCategoriaProfissional", prDTBaseCategoriaProfissional},
              {"DTAdmissao", prDTAdmissao},
              {"NRTrabalhoSemanal", prNRTrabalhoSemanal},
              {"DTAvisoPrevio", prDTAvisoPrevio},
              {"DTAfastamento", prDTAfastamento},
              {"TPCausaAfastamento", prTPCausaAfastamento},
              {"TPContratoTrabalho", prTPContratoTrabalho},
              {"TPComprovacaoEmpregoDuranteAvisoPrevio", prTPComprovacaoEmpregoDuranteAvisoPrevio},
              {"TPEmpregadoDispensadoAvisoPrevio", prTPEmpregadoDispensadoAvisoPrevio},
              {"PCPensaoAlimenticiaTRCT", Din(prPCPensaoAlimenticiaTRCT)},
              {"PCPensaoAlimenticiaFGTS", Din(prPCPensaoAlimenticiaFGTS)},
              {"TPCategoriaTrabalhador", prTPCategoriaTrabalhador},
              {"NRDependentesIR", prNRDependentesIR},
              {"NRDependentesSalarioFamilia", prNRDependentesSalarioFamilia},
              {"DTTerminoContratoPrazoDeterminado", prDTTerminoContratoPrazoDeterminado},
              {"TPContratoTempoParcial", prTPContratoTempoParcial},
              {"TPTrabalhador", prTPTrabalhador},
              {"DTQuitacaoRescisao", prDTQuitacaoRescisao}});
}

void TTRCT::AddPeriodoAquisitivo(const std::string &prInicio, const std::string &prFim, const std::string &prQuitadas,
                                 const std::string &prFaltas) {
    Elemento(Secao("PeriodosAquisitivos"), "PeriodoAquisitivo",
             {{"DTInicio", prInicio}, {"DTFim", prFim}, {"TPFeriasQuitadas", prQuitadas}, {"QTFaltas", prFaltas}});
}

void TTRCT::AddDecimoTerceiro() { FDecimo = std::make_unique<pugi::xml_node>(Raiz().append_child("DecimoTerceiro")); }

void TTRCT::AddDecimoTerceiro(int prAno, int prPago, int prTipo) {
    if (!FDecimo)
        AddDecimoTerceiro();
    Elemento(*FDecimo, "DecimoTerceiroAnterior",
             {{"NRAno", Num(prAno)}, {"TPPago", Num(prPago)}, {"TPDecimoTerceiro", Num(prTipo)}});
}

void TTRCT::AddFaltaInjustificada(int prAnoMes, int prDias) {
    if (!FDecimo)
        AddDecimoTerceiro();
    Elemento(*FDecimo, "FaltaInjustificada", {{"NRAnoMes", Num(prAnoMes)}, {"QTDias", Num(prDias)}});
}

void TTRCT::AddMovimentacao(const std::string &prCodigo, const std::string &prData) {
    Elemento(Secao("Movimentacoes"), "Movimentacao", {{"CDMovimentacao", prCodigo}, {"DTMovimentacao", prData}});
}

void TTRCT::AddFinanceiro() { Financeiro(); }

void TTRCT::AddSalarios() {
    if (!Financeiro().child("Salarios"))
        Financeiro().append_child("Salarios");
}

void TTRCT::NewSalario() {
    AddSalarios();
    FSalario = std::make_unique<pugi::xml_node>(Financeiro().child("Salarios").append_child("Salario"));
}

void TTRCT::AddSalario(int prAnoMes, int prFormacao, int prTipoSalarioFixo) {
    if (!FSalario)
        NewSalario();
    pugi::xml_node s = *FSalario;
    s.append_child("NRAnoMes").text().set(Num(prAnoMes).c_str());
    s.append_child("TPFormacaoSalario").text().set(Num(prFormacao).c_str());
    s.append_child("TPSalarioFixo").text().set(Num(prTipoSalarioFixo).c_str());
}

void TTRCT::AddRubrica(int prCodigo, Currency prValor, const std::string &prTexto, Currency prBase,
                       Currency prQuantidade, Currency prPercentual, Currency prHoras) {
    Elemento(DestinoRubrica(), "Rubrica",
             {{"CDRubrica", Num(prCodigo)},
              {"VLRubrica", Din(prValor)},
              {"DSTexto", prTexto},
              {"VLBaseCalculo", Din(prBase)},
              {"QTRubrica", Din(prQuantidade)},
              {"PCRubrica", Din(prPercentual)},
              {"QTHoras", Din(prHoras)}});
}

void TTRCT::AddRubricaExterna(int prCodigo, Currency prValor, const std::string &prIncidencia,
                              const std::string &prBase) {
    Elemento(DestinoRubrica(), "RubricaExterna",
             {{"CDRubrica", Num(prCodigo)},
              {"VLRubrica", Din(prValor)},
              {"TPIncidencia", prIncidencia},
              {"TPBaseCalculo", prBase}});
}

void TTRCT::AddNRQuantidadeDsr(int prQuantidade) {
    Financeiro().append_child("NRQuantidadeDsr").text().set(Num(prQuantidade).c_str());
}

void TTRCT::AddVLSalarioLiquidoMesAnteriorRescisao(Currency prValor) {
    Financeiro().append_child("VLSalarioLiquidoMesAnteriorRescisao").text().set(Din(prValor).c_str());
}

void TTRCT::AddDesconto(Currency prAdSalarial, Currency prAd13, Currency prFaltas, Currency prValeTransporte,
                        Currency prValeAlimentacao, Currency prReservado1, Currency prReservado2, Currency prReservado3,
                        Currency prInden480CLT, Currency prPrevidPrivada, Currency prReservado4,
                        Currency prContribSindical, Currency prOutrasDeducoesIRRF) {
    Elemento(Financeiro(), "Descontos",
             {{"VLAdiantamentoSalarial", Din(prAdSalarial)},
              {"VLAdiantamentoDecimoTerceiro", Din(prAd13)},
              {"QTFaltas", Din(prFaltas)},
              {"VLValeTransporte", Din(prValeTransporte)},
              {"VLValeAlimentacao", Din(prValeAlimentacao)},
              {"VLReservado1", Din(prReservado1)},
              {"VLReservado2", Din(prReservado2)},
              {"VLReservado3", Din(prReservado3)},
              {"VLIndenizacaoArt480CLT", Din(prInden480CLT)},
              {"VLPrevidenciaPrivada", Din(prPrevidPrivada)},
              {"VLReservado4", Din(prReservado4)},
              {"VLContribuicaoSindical", Din(prContribSindical)},
              {"VLOutrasDeducoesIRRF", Din(prOutrasDeducoesIRRF)}});
}

void TTRCT::AddOutro(int prCodigo, Currency prValor, const std::string &prIncidencia) {
    pugi::xml_node o = Financeiro().child("Outros");
    if (!o)
        o = Financeiro().append_child("Outros");
    Elemento(o, "Outro", {{"CDOutro", Num(prCodigo)}, {"VLOutro", Din(prValor)}, {"TPIncidencia", prIncidencia}});
}

void TTRCT::AddCodigo(int prTipo, int prCodigo, const std::string &prDescricao) {
    pugi::xml_node c = Financeiro().child("Codigos");
    if (!c)
        c = Financeiro().append_child("Codigos");
    Elemento(c, "Codigo", {{"TPCodigo", Num(prTipo)}, {"CDCodigo", Num(prCodigo)}, {"DSCodigo", prDescricao}});
}

std::string TTRCT::Texto() const {
    std::ostringstream out;
    FDoc->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void TTRCT::SalvarArquivo(const std::string &prArquivo) {
    if (!FDoc->save_file(prArquivo.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw EDadosInvalidos("Não foi possível gravar o arquivo " + prArquivo + ".");
}

void TTRCT::MarcaIncompleto(const std::string &prMotivo) {
    pugi::xml_node raiz = Raiz();
    pugi::xml_attribute a = raiz.attribute("incompleto");
    (a ? a : raiz.append_attribute("incompleto")).set_value(prMotivo.c_str());
}

bool TTRCT::ArquivoCompleto(const std::string &prArquivo) {
    pugi::xml_document d;
    if (!d.load_file(prArquivo.c_str()))
        return false;
    const pugi::xml_node raiz = d.child("HomologNet");
    return raiz && !raiz.attribute("incompleto");
}

// --- the auxiliary lists ------------------------------------------------------------------------------------

namespace {
void AddDescricao(std::vector<TDadosRubricasDescProd> &prLista, int prCodigo, const std::string &prDescricao,
                  const std::string &prIncidencia, const std::string &prBase, Currency prValor) {
    for (auto &e : prLista)
        if (e.wCodigo == prCodigo) {
            e.wValor += prValor;
            return;
        }
    prLista.push_back({prCodigo, prDescricao, prIncidencia, prBase, prValor});
}

void AddValor(std::vector<TValorRubrica> &prLista, int prCodigo, Currency prValor, Currency prQtd, Currency prPerc,
              Currency prBaseCalc) {
    for (auto &e : prLista)
        if (e.wCodigo == prCodigo) {
            e.wValor += prValor;
            return;
        }
    prLista.push_back({prCodigo, prValor, prQtd, prPerc, prBaseCalc});
}
} // namespace

void TListaAuxiliarHN::AddRubExterna(int prCodigo, const std::string &prDescricao, const std::string &prIncidencia,
                                     const std::string &prBase, Currency prValor) {
    AddDescricao(FListaRubricasExternas, prCodigo, prDescricao, prIncidencia, prBase, prValor);
}

void TListaAuxiliarHN::AddOutosDesc(int prCodigo, const std::string &prDescricao, const std::string &prIncidencia,
                                    const std::string &prBase, Currency prValor) {
    AddDescricao(FListaOutrosDesc, prCodigo, prDescricao, prIncidencia, prBase, prValor);
}

void TListaAuxiliarHN::AddValorRub(int prCodigo, Currency prValor, Currency prQtd, Currency prPerc,
                                   Currency prBaseCalc) {
    AddValor(FListaValorRubricas, prCodigo, prValor, prQtd, prPerc, prBaseCalc);
}

void TListaAuxiliarHN::AddValorDesc(int prCodigo, Currency prValor, Currency prQtd, Currency prPerc,
                                    Currency prBaseCalc) {
    AddValor(FListaValorDescontos, prCodigo, prValor, prQtd, prPerc, prBaseCalc);
}

void TListaAuxiliarHN::Limpa() {
    FListaRubricasExternas.clear();
    FListaOutrosDesc.clear();
    FListaValorRubricas.clear();
    FListaValorDescontos.clear();
}

const TDadosRubricasDescProd *TListaAuxiliarHN::Busca(const std::vector<TDadosRubricasDescProd> &prLista,
                                                      const std::string &prCodigo) {
    const auto it = std::find_if(prLista.begin(), prLista.end(), [&](const TDadosRubricasDescProd &e) {
        return std::to_string(e.wCodigo) == prCodigo;
    });
    return it == prLista.end() ? nullptr : &*it;
}

} // namespace folha

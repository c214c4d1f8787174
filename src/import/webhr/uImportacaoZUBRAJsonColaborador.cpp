#include "import/webhr/uImportacaoZUBRAJsonColaborador.h"

#include "import/webhr/uImportacaoZUBRA.h"
#include "import/webhr/uParserZubra.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {

//! How a position of the line is written from its member's stored value.
enum class TConversaoLinha {
    Direta,           //!< the stored value
    DataLivre,        //!< a date the record class checks itself: DD/MM/YYYY when it is one, else unchanged
    DataOuVazia,      //!< a date when it is one, else nothing
    Logico,           //!< 1 as TRUE, anything else as FALSE (a column that takes the text)
    TipoConta,        //!< the web HR's account types start at 1
    ModoPagamento,    //!< the web HR swaps cash (1) and cheque (2)
    CondicaoIngresso, //!< the web HR's entry conditions start at 0 with the refugee ("0 - Não informado" here)
    StatusQC,         //!< the web HR's qualification is SIM or NAO; a text passes unchanged
    GrupoClasse,      //!< a contributor's class as the web HR's class group
    ComboSangue,      //!< the web HR's blood type (selection list 1)
    ComboCor,         //!< the web HR's colour (selection list 4)
    ComboEstadoCivil, //!< the web HR's marital status (selection list 8)
};

//! One position of a record line: the member that fills it, another read when the first is absent, and
//! its conversion.
struct TPosicaoJson {
    int Pos;
    const char *Membro;
    TConversaoLinha Conversao = TConversaoLinha::Direta;
    const char *Alternativo = nullptr;
};

using C = TConversaoLinha;

//! The web HR's option of this system's option c of a selection list: the inverse of the record
//! class's conversion (ConverteCamposComboBox); a value not in the list passes unchanged.
std::string OpcaoDaLista(int prLista, const std::string &prValor) {
    if (prValor.size() != 1)
        return prValor;
    const std::string tolvo = cListaCombos_Tolvo[prLista - 1];
    const size_t p = tolvo.find(prValor[0]);
    return p == std::string::npos ? prValor : std::string(1, cListaCombos_Zubra[prLista - 1][p]);
}

std::string Converte(C prConversao, const std::string &v) {
    int64_t n = 0;
    const bool numero = TextToInt64(Trim(v), n);
    switch (prConversao) {
    case C::Direta:
        return v;
    case C::DataLivre: {
        const std::optional<std::string> d = DataDDMMAAAA(v);
        return d ? *d : v;
    }
    case C::DataOuVazia: {
        const std::optional<std::string> d = DataDDMMAAAA(v);
        return d ? *d : "";
    }
    case C::Logico:
        return v.empty() ? "" : v == "1" ? "TRUE" : "FALSE";
    case C::TipoConta:
        return numero ? std::to_string(n + 1) : v;
    case C::ModoPagamento:
        return v == "1" ? "2" : v == "2" ? "1" : v;
    case C::CondicaoIngresso:
        return numero && n >= 1 ? std::to_string(n - 1) : "";
    case C::StatusQC:
        if (!numero)
            return v;
        return n == 3 ? "SIM" : n == 2 ? "NAO" : "";
    case C::GrupoClasse:
        return v == "2" ? "0" : v == "12" ? "2" : v == "9" ? "3" : v == "10" ? "4" : v;
    case C::ComboSangue:
        return OpcaoDaLista(1, v);
    case C::ComboCor:
        return OpcaoDaLista(4, v);
    case C::ComboEstadoCivil:
        return OpcaoDaLista(8, v);
    }
    return v;
}

//! The record line: the record code at position 0, each position of the table from its member, every
//! ";" of a value as "§".
std::string MontaLinha(const Tjson_php &prObjeto, int prCodigo, int prQtd, const std::vector<TPosicaoJson> &prTabela) {
    if (Trim(prObjeto.Valor("empresaId")).empty())
        throw EDadosInvalidos("Empresa não informada: a tag \"empresaId\" é obrigatória");
    std::vector<std::string> campos(static_cast<size_t>(prQtd));
    campos[0] = std::to_string(prCodigo);
    for (const TPosicaoJson &p : prTabela) {
        const char *membro = p.Alternativo && !prObjeto.Informado(p.Membro) && prObjeto.Informado(p.Alternativo)
                                 ? p.Alternativo
                                 : p.Membro;
        campos[static_cast<size_t>(p.Pos)] = StringReplace(Converte(p.Conversao, prObjeto.Valor(membro)), ";", "§");
    }
    std::string linha;
    for (size_t i = 0; i < campos.size(); ++i)
        linha += (i ? ";" : "") + campos[i];
    return linha;
}

// The employee line. Positions no member fills stay empty: the unnamed ones, the web HR's image names,
// cards and other fields the layout marks as ignored, and columns the collaborator JSON does not carry
// (the FGTS category, derived by the record class from the eSocial category).
const std::vector<TPosicaoJson> &LinhaColaborador() {
    static const std::vector<TPosicaoJson> t{
        {1, "empresaId"},
        {2, "vFuncionarioContribuinteId"},
        {3, "funcionarioContribuinteId"},
        {4, "nome"},
        {5, "enderecoLogradouroId"},
        {6, "endereco"},
        {7, "enderecoNumero"},
        {8, "enderecoComplemento"},
        {9, "enderecoBairro"},
        {10, "enderecoCep"},
        {11, "enderecoCidadeId"},
        {12, "dddCelular"},
        {13, "celular"},
        {14, "dddTelefone"},
        {15, "telefone"},
        {16, "email"},
        {17, "tipoSanguineoId"},
        {18, "etniaId"},
        {21, "sexo"},
        {22, "altura"},
        {23, "peso"},
        {25, "nascimentoCidadeId"},
        {26, "paisNacionalidadeId"},
        {27, "estrangeiroDataChegadaBrasil"},
        {28, "nascimentoData", C::DataLivre},
        {29, "grauInstrucaoId"},
        {30, "estadoCivilId"},
        {31, "admissaoData", C::DataLivre},
        {32, "cadastroData"},
        {33, "rg"},
        {34, "rgOrgaoEmissor"},
        {35, "rgEmissao"},
        {36, "rgUf"},
        {37, "cpf"},
        {38, "pisNumero"},
        {39, "pisEmissao"},
        {40, "tituloEleitor"},
        {41, "tituloEleitorZona"},
        {42, "tituloEleitorSecao"},
        {43, "carteiraTrabalho"},
        {44, "carteiraTrabalhoSerie"},
        {45, "carteiraTrabalhoEmissao"},
        {46, "carteiraTrabalhoUf"},
        {47, "cnh"},
        {48, "cnhCategoria"},
        {49, "cnhVencimento"},
        {50, "certificadoReservista"},
        {52, "paiNome"},
        {53, "maeNome"},
        {54, "conjugeNome"},
        {55, "conjugeNascimentoCidadeId"},
        {56, "conjugeNascimentoData"},
        {57, "classeId"},
        {58, "cargoId"},
        {60, "salarioInicial"},
        {61, "horaMensal"},
        {62, "horaSemanal"},
        {63, "horaDiaria"},
        {64, "insalubridadeAdicional"},
        {65, "insalubridadeIncidenciaId"},
        {66, "periculosidadeAdicional"},
        {67, "periculosidadeIncidenciaId"},
        {68, "noturnoAdicional"},
        {69, "noturnoIncidenciaId"},
        {70, "recebeValeRefeicao"},
        {71, "prazoExperiencia"},
        {72, "prazoExperienciaProrrogacao"},
        {73, "observacao"},
        {74, "quadroHorarioId"},
        {75, "carteiraTrabalhoSerieDigito"},
        {76, "admissaoTipoId"},
        {77, "contribuicaoSindical"},
        {80, "bancoId"},
        {81, "bancoConta"},
        {82, "bancoContaTipoId", C::TipoConta},
        {83, "recebeAdiantamento", C::Logico},
        {84, "regimeTempoParcial"},
        {85, "regimeTrabalhistaId"},
        {86, "sindicalizado"},
        {87, "sindicatoId"},
        {89, "fichaRegistro"},
        {90, "livro"},
        {91, "folha"},
        {92, "adicionalTempoServicoInicio"},
        {93, "ocupacaoNatureza"},
        {94, "contratoTipoId"},
        {95, "aposentadoriaData"},
        {96, "ricNumero"},
        {97, "ricOrgaoEmissor"},
        {98, "ricEmissao"},
        {99, "rneNumero"},
        {100, "rneOrgaoEmissor"},
        {101, "rneEmissao"},
        {102, "ocNumero"},
        {103, "ocOrgaoEmissor"},
        {104, "ocEmissao"},
        {105, "estrangeiroCasadoComBrasileiro"},
        {106, "estrangeiroComFilhoBrasileiro"},
        {107, "estrangeiroEnderecoPaisId"},
        {108, "estrangeiroEndereco"},
        {109, "estrangeiroEnderecoNumero"},
        {110, "estrangeiroEnderecoBairro"},
        {111, "estrangeiroEnderecoCidade"},
        {112, "estrangeiroEnderecoCodPostal"},
        {115, "deficienciaObservacao"},
        {117, "nascimentoCidadeId"},
        {119, "bancoContaAgencia"},
        {120, "desligamentoData"},
        {123, "regimeJornadaTrabalhoId"},
        {124, "prazoExperienciaFim"},
        {125, "prazoExperienciaProrrogacaoFim"},
        {127, "ocValidade"},
        {129, "estrangeiroComplemento"},
        {131, "cnhEmissao"},
        {132, "bancoContaDigito"},
        {133, "formaPagamento"},
        {134, "recebeValeTransporte"},
        {142, "transferenciaData"},
        {143, "registroCivilId"},
        {144, "registroCivilTermoMatricula"},
        {145, "registroCivilCartorio"},
        {146, "registroCivilLivro"},
        {147, "registroCivilFolha"},
        {148, "registroCivilCidadeId"},
        {149, "registroCivilEmissao"},
        {151, "fgtsOcorrenciaId"},
        {152, "fgtsConta"},
        {153, "beneficioDesemprego"},
        {155, "valorPrevidenciaPrivada"},
        {156, "valorPrevidenciaPrivada13"},
        {157, "categoriaeSocialId"},
        {158, "bancoModoPagamento", C::ModoPagamento, "vbancoModoPagamento"},
        {159, "percentualComissao"},
        {161, "recebeValeRefeicao"}, // the meal voucher a second time: this one is the one kept
        {164, "deficienciaCota"},
        {165, "deficienciaFisica"},
        {166, "deficienciaAuditiva"},
        {167, "deficienciaVisual"},
        {168, "deficienciaIntelectual"},
        {169, "deficienciaMental"},
        {170, "deficienciaReabilitado"},
        {171, "estrangeiroCondicaoIngresso", C::CondicaoIngresso},
        {172, "estrangeiroCondicaoIngresso", C::CondicaoIngresso},
        {173, "estrangeiroTipoResidencia"},
        {174, "cnpjEmpresaAnterior"},
        {175, "transferenciaOnus"},
        {176, "cnhUf"},
        {177, "cnhPrimeiraHabilitacao", C::DataOuVazia},
        {178, "nomeSocial"},
        {179, "regimePrevidenciario"},
        {182, "qualificacaoStatus", C::StatusQC},
        {183, "paisNascimentoId"},
        {184, "percentualAdiantamento"},
        {185, "tipoJornada"},
        {186, "tipoJornadaDescricao"},
        {189, "ehDeficiente"},
        {190, "descSimpIRRF"},
        {191, "matriculaAnterior"},
    };
    return t;
}

// The contributor line. Its record class reads the combo lists and the class in the web HR's codes.
const std::vector<TPosicaoJson> &LinhaContribuinte() {
    static const std::vector<TPosicaoJson> t{
        {1, "empresaId"},
        {2, "vFuncionarioContribuinteId"},
        {3, "funcionarioContribuinteId"},
        {4, "nome"},
        {5, "enderecoLogradouroId"},
        {6, "endereco"},
        {7, "enderecoNumero"},
        {8, "enderecoComplemento"},
        {9, "enderecoCep"},
        {10, "enderecoBairro"},
        {11, "enderecoCidadeId"},
        {12, "dddCelular"},
        {13, "celular"},
        {14, "dddTelefone"},
        {15, "telefone"},
        {16, "email"},
        {17, "sexo"},
        {18, "nascimentoData", C::DataLivre},
        {19, "nascimentoCidadeId"},
        {20, "paisNacionalidadeId"},
        {21, "maeNome"},
        {22, "grauInstrucaoId"},
        {23, "estadoCivilId", C::ComboEstadoCivil},
        {24, "entradaData", C::DataLivre, "admissaoData"}, // a contributor's entry date, or its admission
        {25, "baixaData"},
        {26, "rg"},
        {27, "rgOrgaoEmissor"},
        {28, "rgEmissao"},
        {29, "rgUf"},
        {30, "cpf"},
        {31, "tituloEleitor"},
        {32, "tituloEleitorZona"},
        {33, "tituloEleitorSecao"},
        {34, "certificadoReservista"},
        {35, "pisNumero"},
        {36, "salarioInicial"},
        {37, "cargoId"},
        {38, "classeId", C::GrupoClasse},
        {39, "paiNome"},
        {40, "cnh"},
        {41, "cnhCategoria"},
        {42, "cnhVencimento"},
        {43, "cnhEmissao"},
        {44, "ricNumero"},
        {45, "ricOrgaoEmissor"},
        {46, "ricEmissao"},
        {47, "ocNumero"},
        {48, "ocOrgaoEmissor"},
        {49, "ocEmissao"},
        {50, "rneNumero"},
        {51, "rneOrgaoEmissor"},
        {52, "rneEmissao"},
        {53, "estrangeiroEnderecoPaisId"},
        {54, "estrangeiroEndereco"},
        {55, "estrangeiroEnderecoNumero"},
        {56, "estrangeiroEnderecoBairro"},
        {57, "estrangeiroEnderecoCidade"},
        {58, "estrangeiroEnderecoCodPostal"},
        {59, "estrangeiroCasadoComBrasileiro"},
        {60, "estrangeiroComFilhoBrasileiro"},
        {61, "estrangeiroDataChegadaBrasil"},
        {62, "deficienciaObservacao"},
        {63, "observacao"},
        {64, "nascimentoCidadeId"},
        {65, "estrangeiroComplemento"},
        {66, "ocValidade"},
        {67, "paisNascimentoId"},
        {68, "conjugeNome"},
        {69, "conjugeNascimentoData"},
        {70, "conjugeNascimentoCidadeId"},
        {71, "etniaId", C::ComboCor},
        {72, "carteiraTrabalho"},
        {73, "carteiraTrabalhoSerie"},
        {74, "carteiraTrabalhoSerieDigito"},
        {75, "carteiraTrabalhoEmissao"},
        {76, "carteiraTrabalhoUf"},
        {84, "cadastroData"},
        {85, "valorPrevidenciaPrivada"},
        {86, "valorPrevidenciaPrivada13"},
        {88, "fgtsOcorrenciaId"},
        {89, "fgtsConta"},
        {91, "categoriaeSocialId"},
        {92, "nomeSocial"},
        {93, "regimePrevidenciario"},
        {94, "regimeJornadaTrabalhoId"},
        {95, "quadroHorarioId"},
        {96, "formaPagamento"},
        {97, "bancoId"},
        {98, "bancoContaAgencia"},
        {99, "bancoConta"},
        {100, "bancoContaDigito"},
        {101, "bancoContaTipoId", C::TipoConta},
        {102, "bancoModoPagamento", C::ModoPagamento, "vbancoModoPagamento"},
        {103, "qualificacaoStatus", C::StatusQC},
        {104, "cnhPrimeiraHabilitacao", C::DataOuVazia},
        {105, "adicionalTempoServicoInicio"},
        {106, "deficienciaCota"},
        {107, "deficienciaFisica"},
        {108, "deficienciaMental"},
        {109, "deficienciaAuditiva"},
        {110, "deficienciaVisual"},
        {111, "deficienciaIntelectual"},
        {112, "deficienciaReabilitado"},
        {113, "ehDeficiente"},
        {114, "tipoSanguineoId", C::ComboSangue},
        {117, "altura"},
        {118, "peso"},
        {120, "pisEmissao"},
        {121, "estrangeiroCondicaoIngresso", C::CondicaoIngresso},
        {122, "estrangeiroCondicaoIngresso", C::CondicaoIngresso},
        {123, "estrangeiroTipoResidencia"},
        {124, "cnhUf"},
    };
    return t;
}

} // namespace

const TPropriedadesJson &Tjson_funcionario_contribuinte_php::Propriedades() const {
    constexpr auto T = TTipoPropriedadeJson::tpjTexto, I = TTipoPropriedadeJson::tpjInteiro,
                   R = TTipoPropriedadeJson::tpjDecimal, D = TTipoPropriedadeJson::tpjData;
    // The members of the collaborator layout. Members the lines do not carry are kept as texts, so that a
    // value of theirs never refuses a row. The admission and birth dates are texts too: the record class
    // checks them with messages of its own.
    static const TPropriedadesJson propriedades({
        {"tipo", T},
        {"empresaId", I},
        {"funcionarioContribuinteId", I},
        {"vFuncionarioContribuinteId", I},
        {"nome", T},
        {"email", T},
        {"enderecoCep", T},
        {"enderecoLogradouroId", I},
        {"endereco", T},
        {"enderecoNumero", T},
        {"enderecoComplemento", T},
        {"enderecoBairro", T},
        {"enderecoCidadeId", I},
        {"dddTelefone", T},
        {"telefone", T},
        {"dddCelular", T},
        {"celular", T},
        {"estrangeiroEnderecoPaisId", I},
        {"estrangeiroEndereco", T},
        {"estrangeiroEnderecoNumero", T},
        {"estrangeiroComplemento", T},
        {"estrangeiroEnderecoBairro", T},
        {"estrangeiroEnderecoCidade", T},
        {"estrangeiroEnderecoCodPostal", T},
        {"tipoSanguineoId", I},
        {"etniaId", I},
        {"cabeloCorId", T},
        {"olhoCorId", T},
        {"sexo", I},
        {"ehDeficiente", I},
        {"deficienciaCota", I},
        {"deficienciaFisica", I},
        {"deficienciaAuditiva", I},
        {"deficienciaVisual", I},
        {"deficienciaIntelectual", I},
        {"deficienciaMental", I},
        {"deficienciaReabilitado", I},
        {"deficienciaObservacao", T},
        {"altura", R},
        {"peso", R},
        {"sinaisCorpo", T},
        {"fotoNome", T},
        {"foto", T},
        {"paisNascimentoId", I},
        {"nascimentoCidadeId", I},
        {"estadoCivilId", I},
        {"nascimentoData", T},
        {"grauInstrucaoId", I},
        {"paisNacionalidadeId", I},
        {"estrangeiroDataChegadaBrasil", D},
        {"estrangeiroCasadoComBrasileiro", I},
        {"estrangeiroComFilhoBrasileiro", I},
        {"rneNumero", T},
        {"rneOrgaoEmissor", T},
        {"rneEmissao", D},
        {"estrangeiroCondicaoIngresso", I},
        {"estrangeiroTipoResidencia", I},
        {"admissaoData", T},
        {"entradaData", D},
        {"cadastroData", D},
        {"admissaoTipoId", I},
        {"contratoTipoId", I},
        {"ocupacaoNatureza", I},
        {"cnpjEmpresaAnterior", T},
        {"transferenciaOnus", I},
        {"transferenciaData", D},
        {"adicionalTempoServicoInicio", D},
        {"aposentadoriaData", D},
        {"desligamentoData", D},
        {"baixaData", D},
        {"matriculaAnterior", T},
        {"dataReintegracao", T},
        {"cpf", T},
        {"nomeImagemCPF", T},
        {"imagemCPF", T},
        {"rg", T},
        {"rgOrgaoEmissor", T},
        {"rgEmissao", D},
        {"rgUf", T},
        {"nomeImagemRG", T},
        {"imagemRG", T},
        {"tituloEleitor", T},
        {"tituloEleitorZona", T},
        {"tituloEleitorSecao", T},
        {"nomeImagemTituloEleitor", T},
        {"imagemTituloEleitor", T},
        {"pisNumero", T},
        {"pisEmissao", D},
        {"nomeImagemPis", T},
        {"imagemPis", T},
        {"certificadoReservista", T},
        {"registroCivilId", I},
        {"registroCivilTermoMatricula", T},
        {"registroCivilCartorio", T},
        {"registroCivilLivro", T},
        {"registroCivilFolha", T},
        {"registroCivilCidadeId", I},
        {"registroCivilEmissao", D},
        {"carteiraTrabalho", T},
        {"carteiraTrabalhoSerie", T},
        {"carteiraTrabalhoSerieDigito", T},
        {"carteiraTrabalhoEmissao", D},
        {"carteiraTrabalhoUf", T},
        {"nomeImagemCTPS", T},
        {"imagemCTPS", T},
        {"cnh", T},
        {"cnhUf", T},
        {"cnhCategoria", T},
        {"cnhEmissao", D},
        {"cnhVencimento", D},
        {"cnhPrimeiraHabilitacao", T},
        {"nomeImagemCNH", T},
        {"imagemCNH", T},
        {"ricNumero", T},
        {"ricOrgaoEmissor", T},
        {"ricEmissao", D},
        {"maeNome", T},
        {"paiNome", T},
        {"conjugeNome", T},
        {"conjugeNascimentoCidadeId", I},
        {"conjugeNascimentoData", D},
        {"nomeSocial", T},
        {"categoriaeSocialId", I},
        {"fgtsOcorrenciaId", I},
        {"fgtsConta", T},
        {"regimePrevidenciario", I},
        {"regimeTrabalhistaId", I},
        {"sindicatoId", I},
        {"sindicalizado", I},
        {"classeId", I},
        {"funcionario", T},
        {"contribuinte", T},
        {"centroCustoId", T},
        {"departamentoId", T},
        {"cartaoPonto", T},
        {"fichaRegistro", T},
        {"livro", T},
        {"folha", T},
        {"regimeJornadaTrabalhoId", I},
        {"tipoJornada", I},
        {"tipoJornadaDescricao", T},
        {"horarioNoturno", T},
        {"tipoEscalaId", T},
        {"descansoSemanalId", T},
        {"quadroHorarioId", I},
        {"cargoId", I},
        {"ocNumero", T},
        {"ocOrgaoEmissor", T},
        {"ocEmissao", D},
        {"ocValidade", D},
        {"formaPagamento", I},
        {"funcionarioTipoId", T},
        {"salarioInicial", R},
        {"remuneracao", T},
        {"percentualComissao", R},
        {"horaMensal", R},
        {"horaSemanal", R},
        {"horaDiaria", R},
        {"insalubridadeAdicional", R},
        {"insalubridadeIncidenciaId", I},
        {"periculosidadeAdicional", R},
        {"periculosidadeIncidenciaId", I},
        {"noturnoAdicional", R},
        {"noturnoIncidenciaId", I},
        {"valorPrevidenciaPrivada", R},
        {"valorPrevidenciaPrivada13", R},
        {"prazoExperiencia", I},
        {"prazoExperienciaFim", D},
        {"prazoExperienciaProrrogacao", I},
        {"prazoExperienciaProrrogacaoFim", D},
        {"bancoId", I},
        {"bancoContaAgencia", T},
        {"bancoConta", T},
        {"bancoContaDigito", T},
        {"bancoContaTipoId", I},
        {"vbancoModoPagamento", I},
        {"cartaoSalario", T},
        {"recebeValeRefeicao", I},
        {"cartaoVR", T},
        {"recebeValeAlimentacao", T},
        {"cartaoVA", T},
        {"recebeValeTransporte", I},
        {"cartaoVT", T},
        {"percentualAdiantamento", R},
        {"contribuicaoSindical", I},
        {"recebeAdiantamento", I},
        {"regimeTempoParcial", I},
        {"beneficioDesemprego", I},
        {"descSimpIRRF", I},
        {"observacao", T},
        {"numeroRecibo", T},
        {"dataIntegracao", T},
        {"qualificacaoStatus", T},
        {"qualificacaoMensagem", T},
        {"qualificacaoOrientacao", T},
        {"bancoModoPagamento", I}, // the member as the web HR names it; the layout writes it with a "v"
    });
    return propriedades;
}

std::string Tjson_funcionario_contribuinte_php::GetStringImportacao() const {
    return MontaLinha(*this, 3, QtdCamposColaborador, LinhaColaborador());
}

std::string Tjson_contribuinte_php::GetStringImportacao() const {
    return MontaLinha(*this, 4, QtdCamposContribuinte, LinhaContribuinte());
}

namespace {
// The record classes of codes 3 and 4 receive the lines of their JSON rows through the import manager.
const bool registrados = RegistraConversorJSONZubra(3, ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>) &&
                         RegistraConversorJSONZubra(4, ConverteJSONPorClasse<Tjson_contribuinte_php>);
} // namespace

} // namespace folha

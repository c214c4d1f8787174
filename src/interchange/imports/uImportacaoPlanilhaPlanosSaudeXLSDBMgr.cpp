#include "interchange/imports/uImportacaoPlanilhaPlanosSaudeXLSDBMgr.h"

#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovbase/uConversaoXLSXtoCSV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <filesystem>

namespace folha {

namespace {

//! Takes the next cell off the rest; the last cell (no ";" after it) takes the whole rest.
std::string TiraCelula(std::string &prResto) {
    const size_t p = prResto.find(';');
    std::string c = prResto.substr(0, p);
    prResto = p == std::string::npos ? std::string() : prResto.substr(p + 1);
    return c;
}

int CodigoOu(const std::string &s, int prPadrao) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? int(v) : prPadrao;
}

//! A cell of the own spreadsheet: comma decimals, its first "." taken as the comma; unreadable 0.
Currency NumeroProprio(std::string s) {
    if (const size_t p = s.find('.'); p != std::string::npos)
        s[p] = ',';
    s = Trim(StringReplace(s, ".", ""));
    std::replace(s.begin(), s.end(), ',', '.');
    return Currency::Parse(s).value_or(Currency());
}

std::unique_ptr<TDAOFactory> NovoConjunto(bool prDependente) {
    auto d = std::make_unique<TDAOFactory>(
        nullptr, "dmFolhaEmpresaCadastro", prDependente ? "tbCoParDep" : "tbCoParCol",
        prDependente ? "QRHM_EMP_COPAR_DEP" : "QRHM_EMP_COPAR_COL", TDataBaseType::dtFireBird, TPostType::tpMemory);
    for (const char *c : {"BDCODPLACONVSAU", "BDCODOPERADORA", "BDCODCONVENIO", "BDCODEMP", "BDCODCOL"})
        d->AddFieldDef(c, VarType::Integer);
    if (prDependente)
        d->AddFieldDef("BDCODDPN", VarType::Integer);
    d->AddFieldDef("BDREF", VarType::Integer);
    d->AddFieldDef(prDependente ? "BDVALORCOPARDEP" : "BDVALORCOPARCOL", VarType::Money);
    d->AddFieldDef("BDVALORMENSALIDADE", VarType::Money);
    d->AddFieldDef("BDCODTIPO", VarType::Integer);
    d->AddFieldDef("BDNAOPAGAMENSALIDADE", VarType::Text, 5);
    d->SetIndexFieldNames(prDependente ? "BDCODPLACONVSAU;BDCODOPERADORA;BDCODCONVENIO;BDCODEMP;BDCODCOL;BDCODDPN;BDREF"
                                       : "BDCODPLACONVSAU;BDCODOPERADORA;BDCODCONVENIO;BDCODEMP;BDCODCOL;BDREF");
    return d;
}

} // namespace

TImportacaoPlanilhaPlanosSaudeXLSDBMgr::~TImportacaoPlanilhaPlanosSaudeXLSDBMgr() = default;

TImportacaoPlanilhaPlanosSaudeXLSDBMgr *TImportacaoPlanilhaPlanosSaudeXLSDBMgr::CreateMgr(TComponent *prOwner) {
    return new TImportacaoPlanilhaPlanosSaudeXLSDBMgr(prOwner);
}

static const bool registrado =
    RegisterClassImportacao("TImportacaoPlanilhaPlanosSaudeXLSDBMgr", [](TComponent *o) -> TImportacao_Padrao_MGR * {
        return TImportacaoPlanilhaPlanosSaudeXLSDBMgr::CreateMgr(o);
    });

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::Dialogo(const std::string &t) {
    FMensagem = t;
    DlgInfOk(t);
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::Inicializa() {
    TImportacao_Empresa_Padrao_JOV_MGR::Inicializa();
    FArquivo.clear();
    FValoresCol.reset();
    FValoresDep.reset();
    FEmpresa = FColaborador = FDependente = FReferencia = 0;
    FImpCol = false;
    FNomeCol.clear();
    FNomeDep.clear();
    FEhMensalidade = false;
    FTipoImpPlanSaude = 0;
    FSLColInsOuAlt.clear();
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::CriaDAONodos() {
    TImportacao_Empresa_Padrao_JOV_MGR::CriaDAONodos();
    FAvisados.clear();
    SetDAOCoPartExistentes(FEmpresa, FReferencia, "");
    FValoresCol = NovoConjunto(false);
    FValoresDep = NovoConjunto(true);
    for (auto [dao, descricao, dep] :
         {std::tuple{FValoresCol.get(), "Colaboradores", false}, std::tuple{FValoresDep.get(), "Dependentes", true}}) {
        TNodoImportacao &n = Nodo(dao);
        n.SetCriarNodoTreeView(true);
        n.SetImportacaoPorEmpresa(true);
        n.SetDescricaoTreeViewImportacao(descricao);
        // A month's amounts of an agreement are one row: written by its key, replacing the stored one.
        n.FSubstituirImportacao = true;
        n.FChave = {"BDCODPLACONVSAU", "BDCODOPERADORA", "BDCODCONVENIO", "BDCODEMP", "BDCODCOL", "BDREF"};
        if (dep)
            n.FChave.insert(n.FChave.begin() + 5, "BDCODDPN");
    }
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::SetDAOCoPartExistentes(int prEmpresa, int prReferencia,
                                                                    const std::string & /*prCondicao*/) {
    FExistentes.clear();
    TConexao &con = *ConexaoAtual();
    const std::vector<Variant> p{Variant(prEmpresa), Variant(prReferencia)};
    for (const auto &r : con.Query("select BDCODPLACONVSAU, BDCODOPERADORA, BDCODCONVENIO, BDCODCOL from "
                                   "QRHM_EMP_COPAR_COL where BDCODEMP = ? and BDREF = ?",
                                   p)
                             .rows)
        FExistentes.insert("T|" + r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsString() + "|" +
                           r[3].AsString());
    for (const auto &r : con.Query("select BDCODPLACONVSAU, BDCODOPERADORA, BDCODCONVENIO, BDCODCOL, BDCODDPN from "
                                   "QRHM_EMP_COPAR_DEP where BDCODEMP = ? and BDREF = ?",
                                   p)
                             .rows)
        FExistentes.insert("D|" + r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsString() + "|" +
                           r[3].AsString() + "|" + r[4].AsString());
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::ChamaProcessoTreeView() {
    TImportacao_Empresa_Padrao_JOV_MGR::ChamaProcessoTreeView();
    if (!FValoresCol || !FValoresDep)
        return;
    if (FValoresCol->IsEmpty() && FValoresDep->IsEmpty()) {
        Dialogo(Inconsistencias().CountErros() == 0 ? "Não há dados a serem importados!"
                                                    : "Arquivo com inconsistências, verifique.");
        return;
    }
    auto *edit = new TEdit_Codigo_Search_JOV(this);
    edit->SetSelecao({FEmpresa});
    FListaDAO = {FValoresCol.get(), FValoresDep.get()};
    FListaObj = {edit, &Inconsistencias(), FArquivo};
    TPackages_Padrao_JOV::CarregaFormParamsObjListaDAO("TfrImportacaoPlanPlanoSaudeTreeView", FOwner, FListaDAO,
                                                       FListaObj, FValoresCol.get());
}

Currency TImportacaoPlanilhaPlanosSaudeXLSDBMgr::TrataNumero(const std::string &prTexto) {
    // As the launch import reads numbers, trimmed and without ";"; unreadable -1.
    try {
        return TImportacaoPlanilhaLancamentoXLSDBMgr::TrataNumero(Trim(StringReplace(prTexto, ";", "")));
    } catch (const EConvertError &) {
        return -Currency::FromUnits(1);
    }
}

std::string TImportacaoPlanilhaPlanosSaudeXLSDBMgr::MontaLogTitularDep(bool prInserindo, bool prDependente, int prPlano,
                                                                       int prOperadora, int prConvenio,
                                                                       const TValorPlano &prCopar,
                                                                       const TValorPlano &prMens) const {
    const std::string tipo = prDependente ? "Dependente" : "Colaborador";
    TDAOFactory &d = prDependente ? *FValoresDep : *FValoresCol;
    const auto valor = [&](const char *coluna, const TValorPlano &p) {
        return p.Nulo || d.FieldByName(coluna).IsNull() ? std::string("NULO")
                                                        : "R$" + d.FieldByName(coluna).AsCurrency().ToString(2);
    };
    std::vector<std::pair<std::string, std::string>> itens{{"Empresa: ", std::to_string(FEmpresa)},
                                                           {"Colaborador: ", std::to_string(FColaborador)}};
    if (prDependente)
        itens.emplace_back("Dependente: ", std::to_string(FDependente));
    itens.insert(itens.end(),
                 {{"Referência: ", StrZero(FReferencia % 100, 2) + "/" + std::to_string(FReferencia / 100)},
                  {"Código do Plano: ", std::to_string(prPlano)},
                  {"Código da operadora: ", std::to_string(prOperadora)},
                  {"Código do convênio: ", std::to_string(prConvenio)},
                  {"Paga mensalidade: ", "Não"},
                  {"Valor de coparticipação do " + tipo + ": ",
                   valor(prDependente ? "BDVALORCOPARDEP" : "BDVALORCOPARCOL", prCopar)},
                  {"Valor da mensalidade do " + tipo + ": ", valor("BDVALORMENSALIDADE", prMens)},
                  {"Tipo do lançamento: ",
                   TTiposLancamentos::getNomeTipoLancamento(TTiposLancamentos::getCodigoTipoLancamento(60))}});
    std::string l = prInserindo ? "Inserindo: " : "Alterando: ";
    for (size_t i = 0; i < itens.size(); ++i)
        l += itens[i].first + "\"" + itens[i].second + "\"" + (i + 1 < itens.size() ? ", " : ".");
    return l + "\r";
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::GravaLinha(TDAOFactory &d, bool prDep, int prPlano, int prOperadora,
                                                        int prConvenio, TValorPlano prCopar, TValorPlano prMens) {
    // A month's amounts stored before the run are replaced only when asked; otherwise they are told and kept.
    std::string chaveTexto = std::string(prDep ? "D|" : "T|") + std::to_string(prPlano) + "|" +
                             std::to_string(prOperadora) + "|" + std::to_string(prConvenio) + "|" +
                             std::to_string(FColaborador) + (prDep ? "|" + std::to_string(FDependente) : "");
    if (!FSubstituirImportacao && FExistentes.count(chaveTexto)) {
        if (FAvisados.insert(chaveTexto).second)
            Inconsistencias().Add_Atencao("Valores já gravados não substituídos (use a opção de substituir): " +
                                          std::string(prDep ? "dependente " : "titular ") + chaveTexto.substr(2));
        return;
    }
    prCopar.Valor = ArredondaJOV(prCopar.Valor, 2);
    prMens.Valor = ArredondaJOV(prMens.Valor, 2);
    const char *colCopar = prDep ? "BDVALORCOPARDEP" : "BDVALORCOPARCOL";
    std::vector<Variant> chave{Variant(prPlano), Variant(prOperadora), Variant(prConvenio), Variant(FEmpresa),
                               Variant(FColaborador)};
    if (prDep)
        chave.push_back(Variant(FDependente));
    chave.push_back(Variant(FReferencia));
    Currency coparAnt, mensAnt;
    const bool outros = FTipoImpPlanSaude != 0;
    const bool achou = d.SearchKey(d.IndexFieldNames(), chave);
    if (achou) {
        if (outros) {
            coparAnt = d.FieldByName(colCopar).IsNull() ? Currency() : d.FieldByName(colCopar).AsCurrency();
            mensAnt = d.FieldByName("BDVALORMENSALIDADE").IsNull() ? Currency()
                                                                   : d.FieldByName("BDVALORMENSALIDADE").AsCurrency();
        }
        d.Edit();
    } else
        d.Append();
    d.FieldByName("BDCODPLACONVSAU") = Variant(prPlano);
    d.FieldByName("BDCODOPERADORA") = Variant(prOperadora);
    d.FieldByName("BDCODCONVENIO") = Variant(prConvenio);
    d.FieldByName("BDCODEMP") = Variant(FEmpresa);
    d.FieldByName("BDCODCOL") = Variant(FColaborador);
    if (prDep)
        d.FieldByName("BDCODDPN") = Variant(FDependente);
    d.FieldByName("BDREF") = Variant(FReferencia);
    d.FieldByName("BDNAOPAGAMENSALIDADE") = Variant(std::string("FALSE"));
    d.FieldByName(colCopar) = prCopar.Nulo ? Variant() : Variant(coparAnt + prCopar.Valor);
    if (!prMens.Nulo)
        d.FieldByName("BDVALORMENSALIDADE") = Variant(mensAnt + prMens.Valor);
    else if (!outros) {
        d.FieldByName("BDVALORMENSALIDADE") = Variant();
        d.FieldByName("BDNAOPAGAMENSALIDADE") = Variant(std::string("NULO"));
    }
    d.FieldByName("BDCODTIPO") = Variant(TTiposLancamentos::getCodigoTipoLancamento(60));
    FSLColInsOuAlt.push_back(MontaLogTitularDep(!achou, prDep, prPlano, prOperadora, prConvenio, prCopar, prMens));
    d.Post();
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::InsertUpdateTitular(int prPlano, int prOperadora, int prConvenio,
                                                                 TValorPlano prCopar, TValorPlano prMens) {
    GravaLinha(*FValoresCol, false, prPlano, prOperadora, prConvenio, prCopar, prMens);
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::InsertUpdateDependente(int prPlano, int prOperadora, int prConvenio,
                                                                    TValorPlano prCopar, TValorPlano prMens) {
    GravaLinha(*FValoresDep, true, prPlano, prOperadora, prConvenio, prCopar, prMens);
}

bool TImportacaoPlanilhaPlanosSaudeXLSDBMgr::LeCabecalho(std::string &prOperadoras, std::string &prCondPlanos) {
    try {
        if (FLinhas.size() < 4)
            throw EConvertError("cabeçalho");
        const size_t traco = FLinhas[0].find('-');
        if (traco == std::string::npos || traco == 0)
            throw EConvertError("empresa");
        FEmpresa = std::stoi(FLinhas[0].substr(0, traco - 1));
        const size_t pv = FLinhas[1].find(';');
        const std::string comp = FLinhas[1].substr(0, pv);
        if (comp.size() < 7)
            throw EConvertError("competência");
        const std::string mmyyyy = comp.substr(comp.size() - 7);
        const int mes = std::stoi(mmyyyy.substr(0, 2)), ano = std::stoi(mmyyyy.substr(3, 4));
        if (mes < 1 || mes > 12)
            throw EConvertError("competência");
        FReferencia = ano * 100 + mes;
    } catch (const std::exception &) {
        Dialogo("Verifique se essa planilha foi gerada pelo #SISTEMA# (^Integrações/^Exportação da planilha de planos "
                "de saúde ^XLS):\r^Competência e/ou empresa inválido(s)!");
        return false;
    }
    // Line 3: the operators, "code - name" after the title cell; their codes are integers.
    std::string resto = FLinhas[2];
    const std::string titulo = UpperCase("Operadora de saúde;");
    while (UpperCase(resto).find(titulo) != std::string::npos)
        TiraCelula(resto);
    while (resto.find(" - ") != std::string::npos) {
        if (resto[0] == ';') {
            resto.erase(0, 1);
            continue;
        }
        const std::string cel = TiraCelula(resto);
        const size_t p = cel.find(" - ");
        if (p == std::string::npos)
            continue;
        prOperadoras += (prOperadoras.empty() ? "" : ",") + std::to_string(std::stoi(cel.substr(0, p)));
    }
    // Line 4: the plans, "DESCRIPTION Titular" / "DESCRIPTION Dependente" cells after the title.
    resto = FLinhas[3];
    const std::string tituloPlanos = UpperCase("Planos de saúde");
    while (UpperCase(resto).find(tituloPlanos) != std::string::npos)
        TiraCelula(resto);
    std::vector<std::string> planos;
    while (resto.find(';') != std::string::npos) {
        if (resto[0] == ';') {
            resto.erase(0, 1);
            continue;
        }
        const std::string u = UpperCase(resto);
        const size_t t = u.find("TITULAR"), dp = u.find("DEPENDENTE");
        if (t == std::string::npos && dp == std::string::npos)
            break;
        const std::string cel = TiraCelula(resto);
        const size_t ct = cel.find("Titular"), cd = cel.find("Dependente");
        const std::string desc = Trim(
            ct != std::string::npos && (cd == std::string::npos || ct < cd) ? cel.substr(0, ct) : cel.substr(0, cd));
        if (std::find(planos.begin(), planos.end(), desc) == planos.end())
            planos.push_back(desc);
    }
    for (size_t i = 0; i < planos.size(); ++i)
        prCondPlanos += (i == 0 ? " and (BDDESCRICAO starting with (" : " or BDDESCRICAO starting with (") +
                        QuotedStr(planos[i]) + ")";
    if (!planos.empty())
        prCondPlanos += ")";
    return true;
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::LeLinhasProprio() {
    const bool cpf = FLinhas.size() > 4 && FLinhas[4].find("CPF") != std::string::npos;
    for (size_t n = 5; n + 2 < FLinhas.size(); ++n) {
        if (FStatusProgresso)
            FStatusProgresso->SetPosicaoSecundario(int(n) + 1);
        std::string resto = FLinhas[n];
        if (UpperCase(resto).rfind("TOTAL DE COLABORADORES", 0) == 0)
            break;
        const std::string codigo = Trim(TiraCelula(resto));
        if (codigo.size() == 6) {
            FColaborador = std::stoi(codigo);
            FNomeCol = TiraCelula(resto);
            FImpCol = true;
        } else {
            FDependente = std::stoi(codigo);
            FNomeDep = TiraCelula(resto);
            FImpCol = false;
        }
        if (cpf) {
            TiraCelula(resto);
            TiraCelula(resto);
        }
        for (const TConvenio &c : FConvenios) {
            const std::string m = TiraCelula(resto);
            TValorPlano mens, copar;
            if (Trim(m) != "*" && !Trim(m).empty())
                mens = {false, NumeroProprio(m)};
            if (resto.find(';') != std::string::npos) {
                const std::string cp = TiraCelula(resto);
                if (Trim(cp) != "*" && !Trim(cp).empty())
                    copar = {false, NumeroProprio(cp)};
            } else {
                copar = {false, NumeroProprio(resto)};
                resto.clear();
            }
            if (mens.Valor > Currency() || copar.Valor > Currency()) {
                if (FImpCol)
                    InsertUpdateTitular(c.Plano, c.Operadora, c.Convenio, copar, mens);
                else
                    InsertUpdateDependente(c.Plano, c.Operadora, c.Convenio, copar, mens);
            }
        }
    }
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::GetDadosLinha(std::string &prLinha, int &prColaborador,
                                                           std::string &prNome, std::string &prCPF,
                                                           std::string &prMarcador, std::string &prValor,
                                                           int &prDependente) {
    prLinha = Trim(StringReplace(prLinha, "R$", ""));
    if (FTipoImpPlanSaude != 1 && FTipoImpPlanSaude != 2)
        return;
    std::string r = prLinha;
    std::vector<std::string> c;
    for (int i = 0; i < 7; ++i)
        c.push_back(TiraCelula(r));
    c.push_back(r); // the eighth cell: the rest of the line
    const auto tira = [](std::string s) { return StringReplace(s, ";", ""); };
    if (FTipoImpPlanSaude == 1) {
        prNome = c[0];
        prDependente = CodigoOu(c[1], -3);
        prColaborador = CodigoOu(c[2], -3);
        prValor = c[4];
        prCPF = Trim(c[5]);
        prMarcador = Trim(tira(c[7]));
    } else {
        prNome = c[1];
        prColaborador = CodigoOu(c[2], -3);
        prDependente = CodigoOu(c[3], -3);
        prCPF = Trim(c[4]);
        prMarcador = Trim(c[5]);
        prValor = tira(c[7]);
    }
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::OutrasImportacoes() {
    CriaDAONodos();
    TConexao &con = *ConexaoAtual();
    const std::string ext = UpperCase(std::filesystem::path(FArquivo).extension().string());
    size_t n = 1; // row 1 of each sheet is its title
    for (int s = 1; s <= FQtdSheets; ++s) {
        if (Inconsistencias().CountErros() > 0) {
            FValoresCol->EsvaziaLinhas();
            FValoresDep->EsvaziaLinhas();
            return;
        }
        int linha = 2;
        for (; (ext == ".XLSX" && n < FLinhas.size()) || (ext == ".CSV" && n < FLinhas.size()); ++n, ++linha) {
            if (FStatusProgresso)
                FStatusProgresso->SetPosicaoSecundario(int(n) + 1);
            std::string l = FLinhas[n];
            if (UpperCase(l) == "FINAL;") {
                n += 2;
                break;
            }
            if (StringReplace(l, " ", "") == ";;;;")
                continue;
            const std::string onde =
                (ext == ".CSV" ? "" : "Aba nº: " + std::to_string(s) + " - ") + "Linha nº: " + std::to_string(linha);
            int col = -3, dep = -3;
            std::string nome, cpf, marcador, valor;
            GetDadosLinha(l, col, nome, cpf, marcador, valor, dep);
            if (col == -3) {
                Inconsistencias().Add_Erro("Código do colaborador inválido. " + onde);
                continue;
            }
            const TQueryResult q = con.Query(
                "select COLCON.BDCODCOL, RESC.BDDATARESCISAO from QRH_EMP_TCOLCON COLCON left join "
                "QRH_EMP_TRESCISAO RESC on (COLCON.BDCODEMP = RESC.BDCODEMP and COLCON.BDCODCOL = "
                "RESC.BDCODCOL and RESC.BDREFRESCISAO <= ?) where COLCON.BDCODEMP = ? and COLCON.BDCODCOL = ?",
                {Variant(FReferencia), Variant(FEmpresa), Variant(col)});
            if (q.rows.empty()) {
                Inconsistencias().Add_Erro(
                    "Código do colaborador não cadastrado. Empresa: " + std::to_string(FEmpresa) + ". " + onde);
                continue;
            }
            if (!FImportarDemitidos && !q.rows[0][1].IsNull())
                continue;
            FColaborador = col;
            const Currency v = TrataNumero(valor);
            TValorPlano mens{true, Currency()}, copar{true, Currency()};
            (FEhMensalidade ? mens : copar) = {false, v};
            const std::string m = UpperCase(marcador);
            if (m == "D") {
                std::string sql =
                    "select DEP.BDCODDPN from QRH_EMP_TDEP DEP where DEP.BDCODEMP = ? and DEP.BDCODCOL = ?";
                std::vector<Variant> p{Variant(FEmpresa), Variant(col)};
                if (dep == -3 || cpf != "000.000.000-00") {
                    sql += " and ((upper(DEP.BDNOMEDPN) = ?) or (DEP.BDCPFDPN = ?) or (DEP.BDCODDPN = ?))";
                    p.insert(p.end(), {Variant(nome), Variant(cpf), Variant(dep)});
                } else {
                    sql += " and ((upper(DEP.BDNOMEDPN) = ?) or (DEP.BDCODDPN = ?))";
                    p.insert(p.end(), {Variant(nome), Variant(dep)});
                }
                const TQueryResult d = con.Query(sql + " order by DEP.BDCODDPN", p);
                if (d.rows.empty()) {
                    Inconsistencias().Add_Erro("Dependente: " + nome +
                                               " não encontrado. Verificar se o código, nome ou CPF estão corretos. " +
                                               onde);
                    continue;
                }
                FDependente = d.rows[0][0].AsInteger();
            } else if (m != "T") {
                Inconsistencias().Add_Erro(
                    "Valor inválido para indicar titular ou dependente, use \"T\" para Titular ou "
                    "\"D\" para Dependente. " +
                    onde);
                continue;
            }
            if (!(mens.Valor > Currency()) && !(copar.Valor > Currency()))
                continue;
            if (m == "T")
                InsertUpdateTitular(FCodPlaConvSau, FCodOperadora, FCodConvenio, copar, mens);
            else
                InsertUpdateDependente(FCodPlaConvSau, FCodOperadora, FCodConvenio, copar, mens);
        }
    }
    if (Inconsistencias().CountErros() > 0) {
        FValoresCol->EsvaziaLinhas();
        FValoresDep->EsvaziaLinhas();
    }
}

void TImportacaoPlanilhaPlanosSaudeXLSDBMgr::Execute() {
    TImportacao_Empresa_Padrao_JOV_MGR::Execute();
    FMensagem.clear();
    FSLColInsOuAlt.clear();
    if (FTipoImpPlanSaude == 0)
        FEmpresa = 0;
    if (FArquivo.empty() || !std::filesystem::exists(FArquivo))
        return;
    const std::string ext = UpperCase(std::filesystem::path(FArquivo).extension().string());
    FXlsx = ext == ".XLSX";
    try {
        if (FXlsx) {
            TConversaoXLSXtoCSV conv;
            conv.FMarcaFinalSheet = FTipoImpPlanSaude != 0;
            conv.LoadFromXLSX(FArquivo);
            FLinhas = conv.Linhas();
            FQtdSheets = conv.QtdSheets();
        } else {
            FLinhas = CorrigeCVSLibreOffice(LeLinhasArquivo(FArquivo));
            FQtdSheets = 1;
        }
    } catch (const std::exception &e) {
        // As the launch spreadsheet: a file another program holds open is not read half-written.
        if (UpperCase(e.what()).find("SENDO USADO POR OUTRO PROCESSO") != std::string::npos)
            Dialogo(MSG_ARQUIVO_EM_USO);
        return;
    }
    SetCriaBarra(FOwner, 3);
    if (FStatusProgresso) {
        FStatusProgresso->SetLabelSecundario("Extraindo informações dos convênios de planos de sáude...");
        FStatusProgresso->SetMaximoSecundario(int(FLinhas.size()));
    }
    struct Fim {
        TImportacaoPlanilhaPlanosSaudeXLSDBMgr &m;
        ~Fim() {
            m.FLinhas.clear();
            m.SetFinalizaBarra();
            m.ChamaProcessoTreeView();
        }
    } fim{*this};
    if (FTipoImpPlanSaude != 0) {
        OutrasImportacoes();
        return;
    }
    std::string operadoras, condPlanos;
    if (!LeCabecalho(operadoras, condPlanos))
        return;
    CriaDAONodos();
    if (operadoras.empty())
        throw EDadosInvalidos("A planilha não informa as operadoras de saúde (linha 3).");
    const std::string emp = std::to_string(FEmpresa), mes = std::to_string(FReferencia);
    const std::string condMes = "((" + mes + " between conv.bdrefini and conv.bdreffim) or (" + mes +
                                " >= conv.bdrefini and ((conv.bdreffim is null) or (conv.bdreffim = 0))))";
    // The dependant's coverage flag is read from the register itself (the reference view was made before the
    // column came).
    const std::string sql =
        "select bdcodconvenio, bdcodoperadora, bdcodplaconvsau, bddescricao from ( select op.bdcodconvenio, "
        "op.bdcodoperadora, op.bdcodplaconvsau, op.bddescricao from qrh_emp_tcolcon col join vw_qrhf_base_tempvinc "
        "evinc on (evinc.bdcodemp = col.bdcodemp) join qrh_emp_vinc_col_conv conv on conv.bdcodemp = col.bdcodemp and "
        "conv.bdcodcol = col.bdcodcol and conv.bdcodplaconvsau = evinc.bdcodplaconvsau join "
        "qrh_base_convenio_operadoras op on op.bdcodconvenio = conv.bdcodconvenio and op.bdcodoperadora = "
        "conv.bdcodoperadora and op.bdcodplaconvsau = conv.bdcodplaconvsau where col.bdcodemp = " +
        emp + " and " + condMes +
        " union all select op.bdcodconvenio, op.bdcodoperadora, op.bdcodplaconvsau, op.bddescricao from qrh_emp_tdep "
        "dep join vw_qrhf_base_tempvinc evinc on (evinc.bdcodemp = dep.bdcodemp) join qrh_emp_vinc_dep_conv conv on "
        "conv.bdcodemp = dep.bdcodemp and conv.bdcodcol = dep.bdcodcol and conv.bdcoddpn = dep.bdcoddpn and "
        "conv.bdcodplaconvsau = evinc.bdcodplaconvsau join qrh_base_convenio_operadoras op on op.bdcodconvenio = "
        "conv.bdcodconvenio and op.bdcodoperadora = conv.bdcodoperadora and op.bdcodplaconvsau = conv.bdcodplaconvsau "
        "where dep.bdcodemp = " +
        emp + " and upper(coalesce(dep.bdconvmeddpn, 'FALSE')) = 'TRUE' and " + condMes +
        ") where BDCODOPERADORA in (" + operadoras + ")" + condPlanos +
        " group by bdcodplaconvsau, bdcodoperadora, bdcodconvenio, bddescricao order by bdcodplaconvsau, "
        "bdcodoperadora, bdcodconvenio, bddescricao";
    TSQLMGR consulta(nullptr);
    consulta.SetCompentencia(FReferencia);
    FConvenios.clear();
    for (const auto &r : ConexaoAtual()->Query(sql).rows)
        FConvenios.push_back({r[2].AsInteger(), r[1].AsInteger(), r[0].AsInteger()});
    LeLinhasProprio();
}

} // namespace folha

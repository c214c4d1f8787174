/*
 * Resolves what is typed in a lookup edit in two ways: Search checks a finished code against its
 * table, and Busca lists candidate rows while typing goes on. Both depend on the kind of the edit,
 * tested as company, then employee, then pay item, and an employee is narrowed by the company
 * found among its master edits. DoEnter prepares the list, DoExit runs the check, and KeyDown
 * opens the related screens by class name. The reference edit parses its text on demand and keeps
 * no parsed value.
 */
#include "screens/kit/uEdit_Search.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
constexpr int VK_F4 = 115, VK_F9 = 120;

//! The integer a text holds, Null otherwise.
Variant Inteiro(const std::string &prTexto) {
    int64_t n = 0;
    return TextToInt64(Trim(prTexto), n) ? Variant(n) : Variant();
}

//! The company code among the masters (the first code edit whose value is set).
Variant EmpresaDosMasters(const TEdit_Codigo_Search &e) {
    // A company in EditMaster decides alone: if its text is not a number the result is Null and
    // EditsMaster is not consulted.
    if (e.EditMaster && e.EditMaster->IsEmpresa())
        return Inteiro(e.EditMaster->Text);
    for (const TEditMaster &m : e.EditsMaster)
        if (m.Codigo && m.Codigo->IsEmpresa() && m.Codigo->HasValue())
            return Inteiro(m.Codigo->Text);
    return Variant();
}
} // namespace

// --- the type-ahead list ----------------------------------------------------------------------------------

void TSearchComponent::Execute(TCampoTela &prEdit, const std::string &prCaracter) {
    // The new character is added at the end of the edit's current text, and the edit itself is
    // left unchanged.
    Texto = prEdit.Text + prCaracter;
    Linhas = Busca(Texto);
}

// Values are bound in the order their placeholders appear: masters first, then the typed text.
// Table, column and join texts go into the statement as they are, so they must come from the
// screen's code and not from input.
std::vector<TLinhaBusca> TSearchComponent::Busca(const std::string &prTexto, int prMax) const {
    const TCampoBusca *retorno = nullptr, *texto = nullptr;
    std::string colunas;
    for (const TCampoBusca &c : Campos) {
        if (c.Retorna && !retorno)
            retorno = &c;
        if (c.Tipo == 8 && !texto)
            texto = &c;
        colunas += (colunas.empty() ? "" : ", ") + c.Campo;
    }
    // Without a returned column there is nothing to search by or order by, so the list is empty.
    if (!retorno || Tabela.empty())
        return {};
    std::string where;
    std::vector<Variant> p;
    // A master whose text is not an integer adds no condition, which leaves the list wider rather
    // than empty.
    for (const Master &m : FMasters)
        if (const Variant v = Inteiro(m.edit->Text); !v.IsNull()) {
            where += (where.empty() ? " where " : " and ") + m.campo + " = ?";
            p.push_back(v);
        }
    const std::string t = Trim(prTexto);
    // Numbers are matched as text prefixes: typing 12 finds codes 12, 120 and 1245, but not 312.
    // Empty text adds no condition, so the first rows by code are listed.
    if (const Variant n = Inteiro(t); !n.IsNull()) {
        where += std::string(where.empty() ? " where " : " and ") + "cast(" + retorno->Campo +
                 " as varchar(20)) starting with cast(? as varchar(20))";
        p.push_back(Variant(std::to_string(n.AsInt64())));
    } else if (!t.empty()) {
        if (!texto)
            return {};
        where += std::string(where.empty() ? " where " : " and ") + "upper(" + texto->Campo +
                 ") containing upper(cast(? as varchar(100)))";
        // Cut to 100 to fit the varchar(100) of the cast.
        p.push_back(Variant(t.substr(0, 100)));
    }
    const std::string joins = OnGetJoins ? OnGetJoins() : "";
    // A limit below 1 is raised to 1.
    const TQueryResult r =
        ConexaoAtual()->Query("select first " + std::to_string(prMax < 1 ? 1 : prMax) + " " + colunas + " from " +
                                  Tabela + joins + where + " order by " + retorno->Campo,
                              p);
    std::vector<TLinhaBusca> linhas;
    for (const auto &row : r.rows) {
        TLinhaBusca l;
        for (size_t i = 0; i < Campos.size() && i < row.size(); ++i) {
            // The returned column is recognised by its address in Campos, so a second column
            // marked Retorna counts as description. The rest are joined with " - ", skipping
            // nulls.
            if (&Campos[i] == retorno)
                l.codigo = row[i];
            else if (!row[i].IsNull())
                l.descricao += (l.descricao.empty() ? "" : " - ") + row[i].AsString();
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// --- the code edit ------------------------------------------------------------------------------------------

void TEdit_Codigo_Search::pInconsistencia(const std::string &prMensagem) {
    Inconsistencia = true;
    if (!prMensagem.empty())
        DlgInfOk(prMensagem);
}

void TEdit_Codigo_Search::Search() {
    Inconsistencia = false;
    Valor = Inteiro(Text);
    // Text that is blank or not a number ends the check without marking the edit inconsistent or
    // showing a message.
    if (Valor.IsNull()) {
        if (FPanel)
            Descricao.clear();
        return;
    }
    std::string sql, mensagem;
    std::vector<Variant> p;
    if (IsEmpresa()) {
        sql = "select BDNOMEMP from TEMPRESAS where BDCODEMP = ?";
        mensagem = "Empresa não cadastrada!";
        p = {Valor};
    } else if (IsColaborador()) {
        // The employee query needs both codes, so without a company no lookup is made and no
        // inconsistency is raised.
        const Variant empresa = EmpresaDosMasters(*this);
        if (empresa.IsNull())
            return;
        sql = "select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?";
        mensagem = "Colaborador/contribuinte não cadastrado!";
        p = {empresa, Valor};
    } else if (TipoCodigoJOV == TTypeCodeJOV::tcVerbas) {
        sql = "select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = ?";
        mensagem = "Verba não cadastrada!";
        p = {Valor};
    } else
        return;
    const TQueryResult r = ConexaoAtual()->Query(sql, p);
    if (FPanel)
        Descricao = r.rows.empty() ? "" : r.rows[0][0].AsString();
    // With AceitaNaoCadastrado an unknown code passes without a message, though its description is
    // still emptied.
    if (r.rows.empty() && !AceitaNaoCadastrado)
        pInconsistencia(mensagem);
}

// The list keeps pointers to the master edits and reads their text at each search, so a company
// changed later takes effect without a new list, and those edits must outlive it. A company edit
// present in both EditMaster and EditsMaster only repeats the same condition.
std::unique_ptr<TSearchComponent> TEdit_Codigo_Search::ListaPadrao() const {
    auto s = std::make_unique<TSearchComponent>();
    if (IsEmpresa()) {
        s->Tabela = "TEMPRESAS";
        s->Campos = {{"BDCODEMP", "Código", 1, true}, {"BDNOMEMP", "Nome", 8, false}};
    } else if (IsColaborador()) {
        s->Tabela = "QRH_EMP_TCOLCON";
        s->Campos = {{"BDCODCOL", "Código", 1, true}, {"BDNOMCOL", "Nome", 8, false}};
        if (EditMaster && EditMaster->IsEmpresa())
            s->addMaster(EditMaster, "BDCODEMP");
        for (const TEditMaster &m : EditsMaster)
            if (m.Codigo && m.Codigo->IsEmpresa())
                s->addMaster(m.Codigo, "BDCODEMP");
    } else if (TipoCodigoJOV == TTypeCodeJOV::tcVerbas) {
        s->Tabela = "QRH_BASE_TVERBAS";
        s->Campos = {{"BDCODVER", "Código", 1, true}, {"BDDESCVER", "Descrição", 8, false}};
    } else
        return nullptr;
    return s;
}

namespace {
//! The registration (F4) and list (F9) screens of the tables the base edit knows, by class name.
struct TTelasDoEdit {
    const char *Cadastro, *Consulta;
};
TTelasDoEdit TelasDoEdit(const TEdit_Codigo_Search &e) {
    if (e.IsEmpresa())
        return {"TfrCadEmpresas", "TfrConsultaEmpresas"};
    if (e.IsColaborador())
        return {"TfrCadColaboradores", "TfrConsultaColaboradores"};
    if (e.TipoCodigoJOV == TTypeCodeJOV::tcVerbas)
        return {"TfrCadVerbas", "TfrConsultaVerbas"};
    return {"", ""};
}
} // namespace

void TEdit_Codigo_Search::ChamaCadastro() {
    // An empty class name marks a kind with no screen here, and the key then does nothing.
    if (const char *f = TelasDoEdit(*this).Cadastro; *f)
        TPackagesUtil::CarregaFormParamsObj(f, Owner, {Name});
}

void TEdit_Codigo_Search::ChamaConsulta() {
    if (const char *f = TelasDoEdit(*this).Consulta; *f)
        TPackagesUtil::CarregaFormParamsObj(f, Owner, {Name});
}

void TEdit_Codigo_Search::DoEnter() {
    // Built on the first focus and then kept, so a list set beforehand is not replaced, and a kind
    // or master changed afterwards does not alter it.
    if (!FSearchComponent)
        FSearchComponent = ListaPadrao();
}

void TEdit_Codigo_Search::DoExit() { Search(); }

void TEdit_Codigo_Search::KeyDown(int &prTecla, int prShift) {
    // F4 and F9 act only without a shift state.
    if (prShift)
        return;
    if (prTecla == VK_F4)
        ChamaCadastro();
    else if (prTecla == VK_F9)
        ChamaConsulta();
}

std::vector<TLinhaBusca> TEdit_Codigo_Search::Busca(const std::string &prTexto) {
    if (FSearchComponent)
        return FSearchComponent->Busca(prTexto);
    // Before the first focus a temporary list serves this one search and is then discarded.
    const auto lista = ListaPadrao();
    return lista ? lista->Busca(prTexto) : std::vector<TLinhaBusca>{};
}

// --- the reference edit -----------------------------------------------------------------------------------

int TEdit_Date_Search_RH::GetData_AnoMesBD() const {
    // March 2024 comes out as 202403.
    const TDateTime d = GetData();
    return d.IsNull() ? 0 : d.Referencia();
}

TDateTime TEdit_Date_Search_RH::GetData() const {
    const std::string t = Trim(Text);
    if (t.empty())
        return TDateTime();
    if (TipoData == 4) {
        // A reference has no day, so "03/2024" is parsed as "01/03/2024". Text that does not parse
        // gives a null date, as do date kinds other than 0 and 4.
        const auto d = ParseDate("01/" + t);
        return d ? *d : TDateTime();
    }
    if (TipoData == 0) {
        const auto d = ParseDate(t);
        return d ? *d : TDateTime();
    }
    return TDateTime();
}

// The mark is set even when the message is empty; only the dialog depends on the text.
void TEdit_Date_Search_RH::pInconsistencia(const std::string &prMensagem) {
    Inconsistencia = true;
    if (!prMensagem.empty())
        DlgInfOk(prMensagem);
}

// --- the loader's shapes -------------------------------------------------------------------------------------

void TPackages_Padrao_JOV::CarregaForm(const std::string &prClasse, TComponent *prOwner) {
    TPackagesUtil::CarregaForm(prClasse, prOwner);
}

void TPackages_Padrao_JOV::CarregaFormParams(const std::string &prClasse, const std::string &prCampoChave,
                                             TComponent *prOwner, const std::string &prEdit) {
    // The receiving form gets the key field first and the edit's name second.
    TPackagesUtil::CarregaFormParamsObj(prClasse, prOwner, {prCampoChave, prEdit});
}

} // namespace folha

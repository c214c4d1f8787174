// The launcher: the registered screens, opened on their page with the employee and month.
import * as api from './api.js';
import * as dialogo from './dialogo.js';

const form = document.getElementById('abrir');
const paginas = {};
api.classes().then((r) => {
  if (r.status !== 200) return dialogo.erro(r.dados ? r.dados.erro : 'Sem acesso: abra o endereço que folha serve mostrou.');
  for (const c of r.dados) {
    paginas[c.classe] = c.pagina;
    form.classe.append(new Option(c.titulo, c.classe));
  }
});
form.addEventListener('submit', (e) => {
  e.preventDefault();
  const q = new URLSearchParams({ classe: form.classe.value, colaborador: form.colaborador.value, referencia: form.referencia.value });
  location.href = `${paginas[form.classe.value]}.html?${q}`;
});

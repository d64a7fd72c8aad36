// Not compiled: the texts that the code translates by a name known only at
// run time, listed here so that lupdate puts them into the core library's
// catalogue. A task category is translated by its path in the context
// "CategoryPaths" when a task is put into it.
QT_TRANSLATE_NOOP("CategoryPaths", "Administrative Tasks")

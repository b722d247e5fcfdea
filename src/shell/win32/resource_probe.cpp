// Carries the application's resources until the Windows shell does; does nothing when run.
int main() { return 0; }
